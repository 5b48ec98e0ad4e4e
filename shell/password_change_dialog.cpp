// The dialog that sets, changes or removes the password. Whether a password is set when it
// opens fixes its mode: without one, the old-password field is off and OK waits for a new
// password; with one, the new fields wait for the old password.
#include <initializer_list>

#include "shell/password_dialogs.h"
#include "shell/password_scramble.h"
#include "shell/scrnsave.h"

namespace {

HWND hOldPW, hNewPW, hConfirmPW, hOK, hOldPWLabel, hNewPWLabel, hConfirmPWLabel;

BOOL PasswordIsSet() { return szStoredPW[0] != '\0' ? TRUE : FALSE; }

void EnableNewFields(BOOL bEnable) {
  EnableWindow(hNewPW, bEnable);
  EnableWindow(hNewPWLabel, bEnable);
  EnableWindow(hConfirmPW, bEnable);
  EnableWindow(hConfirmPWLabel, bEnable);
}

BOOL InitChangeDialog(HWND hDlg) {
  hOldPW = GetDlgItem(hDlg, ID_OLDPW);
  hNewPW = GetDlgItem(hDlg, ID_NEWPW);
  hConfirmPW = GetDlgItem(hDlg, ID_CONFIRMPW);
  hOK = GetDlgItem(hDlg, IDOK);
  hOldPWLabel = GetDlgItem(hDlg, ID_OLDPW_LABEL);
  hNewPWLabel = GetDlgItem(hDlg, ID_NEWPW_LABEL);
  hConfirmPWLabel = GetDlgItem(hDlg, ID_CONFIRMPW_LABEL);
  // Posted, so that the limits take effect once the dialog runs.
  for (HWND hEdit : {hOldPW, hNewPW, hConfirmPW}) PostMessage(hEdit, EM_LIMITTEXT, PW_MAX_LENGTH, 0);
  ReadStoredPassword(szStoredPW);
  if (PasswordIsSet()) {
    EnableNewFields(FALSE);
    SetFocus(hOldPW);
  } else {
    EnableWindow(hOldPW, FALSE);
    EnableWindow(hOldPWLabel, FALSE);
    SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
    EnableWindow(hOK, FALSE);
    SetFocus(hNewPW);
  }
  return FALSE;  // the focus is set
}

void OldPasswordChanged(HWND hDlg) {
  char szOld[PW_BUFFER_SIZE];
  GetDlgItemText(hDlg, ID_OLDPW, szOld, sizeof szOld);
  EnableNewFields(szOld[0] != '\0' ? TRUE : FALSE);
}

void NewPasswordChanged(HWND hDlg) {
  if (PasswordIsSet()) {
    EnableWindow(hOK, TRUE);
    return;
  }
  char szNew[PW_BUFFER_SIZE];
  GetDlgItemText(hDlg, ID_NEWPW, szNew, sizeof szNew);
  const BOOL bTyped = szNew[0] != '\0' ? TRUE : FALSE;
  SendMessage(hDlg, DM_SETDEFID, bTyped ? IDOK : IDCANCEL, 0);
  EnableWindow(hOK, bTyped);
}

void QuitHelp(HWND hDlg) {
  if (bHelpCalled != 0) WinHelp(hDlg, szHelpFile, HELP_QUIT, 0);
}

// Tells the user what is wrong, empties the fields named, and puts the focus in `idFocus`.
void Refuse(HWND hDlg, LPCSTR lpszText, std::initializer_list<INT> emptied, INT idFocus) {
  MessageBox(hDlg, lpszText, szChangePW, MB_OK | MB_ICONHAND);
  for (INT id : emptied) SetDlgItemText(hDlg, id, "");
  SetFocus(GetDlgItem(hDlg, idFocus));
}

// A new password with a character that the code page cannot hold would be stored as "?",
// which any such character then matches: it is refused, and the field keeps its text for
// correction, selected so that typing replaces it.
BOOL RefuseUnstorable(HWND hDlg, LPCSTR lpszNew, LPCSTR lpszConfirm) {
  const INT idField = HoldsUnstorableCharacter(lpszNew)       ? ID_NEWPW
                      : HoldsUnstorableCharacter(lpszConfirm) ? ID_CONFIRMPW
                                                              : 0;
  if (idField == 0) return FALSE;
  char szText[255];
  LoadString(hMainInstance, IDS_UNSTORABLEPW, szText, sizeof szText);
  MessageBox(hDlg, szText, szChangePW, MB_OK | MB_ICONHAND);
  SetFocus(GetDlgItem(hDlg, idField));
  SendDlgItemMessage(hDlg, idField, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  return TRUE;
}

// The old password is tested first, so a wrong one is reported even when the new fields
// also differ. An empty new password, confirmed empty, removes the password.
BOOL StoreNewPassword(HWND hDlg) {
  char szOld[PW_BUFFER_SIZE], szNew[PW_BUFFER_SIZE], szConfirm[PW_BUFFER_SIZE];
  GetDlgItemText(hDlg, ID_OLDPW, szOld, sizeof szOld);
  GetDlgItemText(hDlg, ID_NEWPW, szNew, sizeof szNew);
  GetDlgItemText(hDlg, ID_CONFIRMPW, szConfirm, sizeof szConfirm);
  if (PasswordIsSet() && !PasswordMatches(szOld, szStoredPW)) {
    Refuse(hDlg, szBadOldPW, {ID_NEWPW, ID_CONFIRMPW, ID_OLDPW}, ID_OLDPW);
    return FALSE;
  }
  if (RefuseUnstorable(hDlg, szNew, szConfirm)) return FALSE;
  if (lstrcmpi(szNew, szConfirm) != 0) {
    Refuse(hDlg, szDifferentPW, {ID_NEWPW, ID_CONFIRMPW}, ID_NEWPW);
    return FALSE;
  }
  EndDialog(hDlg, 1);
  ConvertString(szNew);
  WritePrivateProfileString(szScreenSaver, szPassword, szNew, szIniFile);
  QuitHelp(hDlg);
  return TRUE;
}

BOOL CallHelp(HWND hDlg) {
  bHelpCalled = WinHelp(hDlg, szHelpFile, HELP_CONTEXT, PW_HELP_CONTEXT);
  if (bHelpCalled == 0) MessageBox(hDlg, szNoHelpMemory, szName, MB_OK);
  return FALSE;
}

BOOL ChangeDialogCommand(HWND hDlg, WPARAM wParam) {
  switch (wParam) {
    case ID_OLDPW: OldPasswordChanged(hDlg); return FALSE;
    case ID_NEWPW: NewPasswordChanged(hDlg); return FALSE;
    case IDOK: return StoreNewPassword(hDlg);
    case IDCANCEL:
      EndDialog(hDlg, 0);
      QuitHelp(hDlg);
      return FALSE;
    case ID_PWHELP: return CallHelp(hDlg);
    default: return FALSE;
  }
}

}  // namespace

BOOL DlgChangePassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  if (msg == WM_INITDIALOG) return InitChangeDialog(hDlg);
  if (msg == WM_COMMAND) return ChangeDialogCommand(hDlg, wParam);
  if (MyHelpMessage != 0 && msg == MyHelpMessage) return CallHelp(hDlg);
  return FALSE;
}
