// IsDialogMessage: the keyboard interface of dialogs.
//
// Before a key reaches the control with the focus, the dialog manager asks the control with
// WM_GETDLGCODE what it wants for itself. What it leaves is the dialog's: Tab and Shift+Tab
// move among the tab stops, the arrows within a group (and check a radio button they reach),
// Return presses the focused push button or else the default one (IDOK without a default),
// Escape presses IDCANCEL, and a letter typed with Alt, or to a control that takes no
// characters, presses the control that has it as its mnemonic.
#include "user/dialog_navigation.h"
#include "user/dialog_state.h"
#include "user/input.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// The command of a button, as a click on it gives it; nothing for a disabled button.
void PressButton(HWND hDlg, INT id) {
  const HWND button = GetDlgItem(hDlg, id);
  if (button != 0 && !IsWindowEnabled(button)) return;
  SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(button, BN_CLICKED));
}

INT ReturnCommand(HWND hDlg, HWND focus, UINT focus_code) {
  if (focus != 0 && IsPushButtonCode(focus_code)) return static_cast<INT>(FindWindow(focus)->id);
  const auto default_id = static_cast<DWORD>(SendMessage(hDlg, DM_GETDEFID, 0, 0));
  return HIWORD(default_id) == DC_HASDEFID ? static_cast<INT>(LOWORD(default_id)) : IDOK;
}

void MoveInGroup(HWND hDlg, HWND focus, bool backwards) {
  const HWND next = GetNextDlgGroupItem(hDlg, focus, backwards);
  if (next == 0 || next == focus) return;
  SetDialogFocus(hDlg, next);
  if (DialogCodeOf(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
}

// A key the dialog takes; false when it belongs to the control.
bool HandleKey(HWND hDlg, const MSG& msg, UINT code) {
  const HWND focus = DialogChildOf(hDlg, msg.hwnd);
  switch (msg.wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      if (const HWND next = GetNextDlgTabItem(hDlg, focus, IsKeyDown(VK_SHIFT))) SetDialogFocus(hDlg, next);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if ((code & DLGC_WANTARROWS) || focus == 0) return false;
      MoveInGroup(hDlg, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
      return true;
    case VK_RETURN: PressButton(hDlg, ReturnCommand(hDlg, focus, code)); return true;
    case VK_ESCAPE:
      if (IsKeyDown(VK_CONTROL)) return false;  // Ctrl+Esc is the task list's key, not Cancel
      PressButton(hDlg, IDCANCEL);
      return true;
    default: return false;
  }
}

bool HandleCharacter(HWND hDlg, const MSG& msg, UINT code) {
  if (msg.message == WM_CHAR && (code & DLGC_WANTCHARS)) return false;
  return PressMnemonic(hDlg, static_cast<BYTE>(msg.wParam));
}

}  // namespace

bool HandleDialogMessage(HWND hDlg, const MSG& msg) {
  if (FindWindow(hDlg) == nullptr || msg.hwnd == 0 || !IsSelfOrAncestor(hDlg, msg.hwnd)) return false;
  const bool key = msg.message == WM_KEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (key || character) {
    const UINT code = DialogCodeOf(msg.hwnd, &msg);
    if (!(code & DLGC_WANTMESSAGE)) {
      if (key && HandleKey(hDlg, msg, code)) return true;
      if (character && HandleCharacter(hDlg, msg, code)) return true;
    }
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return true;
}

}  // namespace platform::user

using namespace platform::user;

// Modeless dialogs: the program's own loop hands each message here first. The message
// filters hear of it as of a message of a modal dialog.
BOOL IsDialogMessage(HWND hDlg, LPMSG msg) {
  if (msg == nullptr || FindWindow(hDlg) == nullptr || msg->hwnd == 0 || !IsSelfOrAncestor(hDlg, msg->hwnd))
    return FALSE;
  if (CallMsgFilter(msg, MSGF_DIALOGBOX)) return TRUE;
  return HandleDialogMessage(hDlg, *msg) ? TRUE : FALSE;
}
