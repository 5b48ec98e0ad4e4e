// The prompt that a protected saver shows before it may close, and the notice of a wrong
// entry. The user gets one try per prompt, and neither window can be left by switching
// to another window, the task list or a hot key: only OK and Cancel end the prompt.
#include "shell/password_dialogs.h"
#include "shell/scrnsave.h"

namespace {

// The dialog in the middle of the screen, its size kept.
void CentreOnScreen(HWND hDlg) {
  RECT rc;
  GetWindowRect(hDlg, &rc);
  const auto x = static_cast<INT>(GetSystemMetrics(SM_CXSCREEN) / 2 + static_cast<int16_t>(rc.left - rc.right) / 2);
  const auto y = static_cast<INT>(GetSystemMetrics(SM_CYSCREEN) / 2 + static_cast<int16_t>(rc.top - rc.bottom) / 2);
  MoveWindow(hDlg, x, y, rc.right - rc.left, rc.bottom - rc.top, FALSE);
}

BOOL InitPrompt(HWND hDlg) {
  SendDlgItemMessage(hDlg, ID_PWICON, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
  SetWindowText(hDlg, szName);
  CentreOnScreen(hDlg);
  PostMessage(GetDlgItem(hDlg, ID_PASSWORD), EM_LIMITTEXT, PW_MAX_LENGTH, 0);
  ShowWindow(hDlg, SW_SHOWNORMAL);
  EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
  return TRUE;  // the focus goes to the first tab stop, the password field
}

BOOL CancelPrompt(HWND hDlg) {
  GetSystemMenu(hDlg, TRUE);  // the default system menu again
  EndDialog(hDlg, FALSE);
  return FALSE;
}

void ShowInvalidPasswordNotice(HWND hDlg, HINSTANCE hInst) {
  bInvalidBoxUp = TRUE;
  const FARPROC fpNotice = MakeProcInstance(GetProcAddress(hInst, "DLGINVALIDPASSWORD"), hInst);
  if (fpNotice != nullptr) {
    DialogBox(hInst, MAKEINTRESOURCE(DLG_INVALIDPASSWORD), hDlg, reinterpret_cast<DLGPROC>(fpNotice));
    FreeProcInstance(fpNotice);
  }
  bInvalidBoxUp = FALSE;
}

BOOL CheckPassword(HWND hDlg, HINSTANCE hInst) {
  char szTyped[PW_BUFFER_SIZE], szStored[PW_BUFFER_SIZE];
  GetDlgItemText(hDlg, ID_PASSWORD, szTyped, sizeof szTyped);
  ReadStoredPassword(szStored);
  if (PasswordMatches(szTyped, szStored)) {
    EndDialog(hDlg, TRUE);
    return TRUE;
  }
  ShowInvalidPasswordNotice(hDlg, hInst);
  return CancelPrompt(hDlg);
}

bool IsWindowSwitch(WPARAM wParam) { return wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW; }

BOOL PromptSystemCommand(HWND hDlg, WPARAM wParam) {
  if (IsWindowSwitch(wParam)) return bInvalidBoxUp == 0 ? static_cast<BOOL>(hDlg) : FALSE;
  if (wParam == SC_CLOSE || wParam == SC_TASKLIST || wParam == SC_HOTKEY) return TRUE;
  return FALSE;
}

}  // namespace

BOOL DlgGetPassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  const auto hInst = static_cast<HINSTANCE>(GetWindowWord(hDlg, GWW_HINSTANCE));
  switch (msg) {
    case WM_INITDIALOG: return InitPrompt(hDlg);
    case WM_COMMAND:
      if (wParam == IDOK) return CheckPassword(hDlg, hInst);
      if (wParam == IDCANCEL) return CancelPrompt(hDlg);
      return FALSE;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      // Losing the activation is answered here, so the default handling never runs.
      return (wParam == 0 && bInvalidBoxUp == 0) ? TRUE : FALSE;
    case WM_SYSCOMMAND: return PromptSystemCommand(hDlg, wParam);
    case WM_CLOSE: return TRUE;  // a window manager's close leaves the prompt as it is
    default: return FALSE;
  }
}

BOOL DlgInvalidPassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      bInvalidBoxDone = FALSE;
      SendDlgItemMessage(hDlg, ID_PWICON, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
      ShowWindow(hDlg, SW_SHOWNORMAL);
      SetWindowText(hDlg, szName);
      return TRUE;  // the focus goes to OK
    case WM_COMMAND:
      bInvalidBoxDone = TRUE;
      EndDialog(hDlg, 1);
      return TRUE;
    case WM_NCACTIVATE: return (wParam == 0 && bInvalidBoxDone == 0) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      // Unlike the prompt, the notice may be closed from its system menu.
      if (IsWindowSwitch(wParam)) return static_cast<BOOL>(hDlg);
      return (wParam == SC_TASKLIST || wParam == SC_HOTKEY) ? TRUE : FALSE;
    default: return FALSE;
  }
}
