// DefDlgProc and the standard dialog class.
//
// A dialog's window procedure hands each message to the dialog procedure first. What that
// handles (TRUE) is done: the result is DWL_MSGRESULT, or, for the messages whose answer is
// a value (WM_CTLCOLOR's brush, WM_INITDIALOG's focus choice), what it returned. What it
// leaves gets the dialog's default handling: the background in the colours of WM_CTLCOLOR,
// the focus kept across activations, WM_NEXTDLGCTL, the default push button, WM_CLOSE as
// Cancel, and the dialog font deleted with the dialog.
#include "user/dialog_navigation.h"
#include "user/dialog_state.h"
#include "user/window_class.h"
#include "user/window_tree.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

constexpr const char* kDialogClass = "#32770";
constexpr UINT kCompareItem = 0x0039;
constexpr UINT kVKeyToItem = 0x002E;
constexpr UINT kCharToItem = 0x002F;
constexpr UINT kQueryDragIcon = 0x0037;

bool AnswersWithValue(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_INITDIALOG:
    case kCompareItem:
    case kVKeyToItem:
    case kCharToItem:
    case kQueryDragIcon: return true;
    default: return false;
  }
}

LRESULT EraseDialog(HWND hDlg, HDC hdc) {
  const auto brush = static_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLOR, hdc, MAKELONG(hDlg, CTLCOLOR_DLG)));
  if (brush == 0) return 0;
  RECT client;
  GetClientRect(hDlg, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

bool IsLiveControl(HWND hDlg, HWND control) {
  return control != 0 && DialogChildOf(hDlg, control) != 0 && IsWindowEnabled(control);
}

// The focus goes back to the control that had it, else to the first tab stop, else stays
// with the dialog.
void RestoreFocus(HWND hDlg, DialogState& state) {
  HWND control = IsLiveControl(hDlg, state.saved_focus) ? state.saved_focus : GetNextDlgTabItem(hDlg, 0, FALSE);
  if (control != 0 && IsWindowEnabled(control)) {
    SetDialogFocus(hDlg, control);
  } else if (GetFocus() != hDlg) {
    SetFocus(hDlg);
  }
}

LRESULT NextControl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
  const HWND target = LOWORD(static_cast<DWORD>(lParam)) != 0 ? static_cast<HWND>(wParam)
                                                              : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
  if (DialogChildOf(hDlg, target) != 0) SetDialogFocus(hDlg, target);
  return 0;
}

LRESULT CloseAsCancel(HWND hDlg) {
  const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel == 0 || IsWindowEnabled(cancel)) SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
  return 0;
}

LRESULT DefaultHandling(HWND hDlg, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return EraseDialog(hDlg, static_cast<HDC>(wParam));
    case WM_ACTIVATE:
      if (state == nullptr || state->initializing || state->moving_focus) return 0;
      if (wParam != WA_INACTIVE) {
        RestoreFocus(hDlg, *state);
      } else if (const HWND focus = DialogChildOf(hDlg, GetFocus())) {
        state->saved_focus = focus;
      }
      return 0;
    case WM_SETFOCUS:
      if (state != nullptr && !state->initializing && !state->moving_focus && IsLiveControl(hDlg, state->saved_focus))
        SetDialogFocus(hDlg, state->saved_focus);
      return 0;
    case WM_NEXTDLGCTL: return NextControl(hDlg, wParam, lParam);
    case DM_GETDEFID:
      return state != nullptr && state->default_id != 0 ? static_cast<LRESULT>(MAKELONG(state->default_id, DC_HASDEFID))
                                                        : 0;
    case DM_SETDEFID:
      if (state == nullptr) return FALSE;
      state->default_id = wParam;
      ShowDefaultButton(hDlg);
      return TRUE;
    case WM_CLOSE: return CloseAsCancel(hDlg);
    case WM_GETFONT: return state != nullptr ? state->font : 0;
    default: return DefWindowProc(hDlg, message, wParam, lParam);
  }
}

}  // namespace

LPCSTR DialogClassName() {
  const uint16_t existing = FindWindowClass(kDialogClass, 0);
  if (existing == 0 || WindowClassOf(existing)->instance != 0) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = DefDlgProc;
    window_class.cbWndExtra = DLGWINDOWEXTRA;
    window_class.hCursor = LoadCursor(0, IDC_ARROW);
    window_class.lpszClassName = kDialogClass;
    RegisterClass(&window_class);
  }
  return kDialogClass;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

LRESULT Answer(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const DialogState* state = FindDialog(hDlg); state != nullptr && state->procedure != nullptr) {
    SetWindowLong(hDlg, DWL_MSGRESULT, 0);
    const BOOL handled = state->procedure(hDlg, message, wParam, lParam);
    if (handled != 0)
      return AnswersWithValue(message) ? static_cast<WORD>(handled) : GetWindowLong(hDlg, DWL_MSGRESULT);
    if (FindWindow(hDlg) == nullptr) return 0;
  }
  return DefaultHandling(hDlg, FindDialog(hDlg), message, wParam, lParam);
}

}  // namespace

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Answer(hDlg, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    if (const DialogState* state = FindDialog(hDlg)) CloseDialogFont(state->font);
    RemoveDialog(hDlg);
  }
  return result;
}
