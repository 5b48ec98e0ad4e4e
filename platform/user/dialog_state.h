// What the dialog manager keeps for each dialog window, beside the window itself.
#pragma once

#include "platform/trace.h"
#include "win16/user.h"

namespace platform::user {

// Pixels of four horizontal and of eight vertical dialog units: the dialog font's average
// character width and its character height.
struct DialogUnits {
  int x = 0;
  int y = 0;
};

struct DialogState {
  DLGPROC procedure = nullptr;
  DialogUnits units;
  HFONT font = 0;            // the template's font, deleted with the dialog; 0: the system font
  trace::Value template_id;  // for the trace: the resource id or name, null for a template in memory
  bool modal = false;
  bool initializing = true;  // until WM_INITDIALOG has been answered
  bool ended = false;
  INT result = 0;
  HWND disabled_owner = 0;    // a modal dialog's owner, disabled while it runs
  WORD default_id = 0;        // 0: none
  HWND saved_focus = 0;       // the control that gets the focus back when the dialog is activated
  bool moving_focus = false;  // the dialog manager is giving a control the focus
};

DialogState* FindDialog(HWND hwnd);
DialogState& AddDialog(HWND hwnd);
void RemoveDialog(HWND hwnd);
void ResetDialogs();

// The standard dialog class's name, registered on first use.
LPCSTR DialogClassName();

// The dialog font of a template: created from its DS_SETFONT face and size (nothing without
// DS_SETFONT), with the units it gives.
struct DialogFont {
  HFONT font = 0;
  DialogUnits units;
};
DialogFont OpenDialogFont(DWORD style, WORD point_size, const char* face_name);
void CloseDialogFont(HFONT font);
DialogUnits SystemDialogUnits();
// A rectangle of dialog units in pixels.
RECT DialogUnitsToPixels(const DialogUnits& units, INT x, INT y, INT cx, INT cy);

}  // namespace platform::user
