// The configuration dialog's procedure. The settings are read when the dialog opens and
// written, all nine, when the user confirms it with OK; Cancel writes nothing.
#include "saver/configure_dialog.h"

#include "saver/file_picker.h"
#include "saver/settings.h"
#include "shell/scrnsave.h"

HWND hSetPassword;
HWND hIDOK;

namespace {

const char szHelpText[] = "Insert your call to WinHelp() here.";

void ShowSettings(HWND hDlg) {
  SetDlgItemInt(hDlg, ID_SPEED, wElapse, FALSE);
  SetDlgItemInt(hDlg, ID_XPOS, static_cast<UINT>(xPosInit), TRUE);
  SetDlgItemInt(hDlg, ID_YPOS, static_cast<UINT>(yPosInit), TRUE);
  SetDlgItemInt(hDlg, ID_XVELOCITY, static_cast<UINT>(xVelocInit), TRUE);
  SetDlgItemInt(hDlg, ID_GRAVITY, static_cast<UINT>(nGravity), TRUE);
  SendDlgItemMessage(hDlg, ID_SOUND, BM_SETCHECK, static_cast<WPARAM>(bSound), 0);
  SendDlgItemMessage(hDlg, ID_PAUSE, BM_SETCHECK, static_cast<WPARAM>(bPause), 0);
  SendDlgItemMessage(hDlg, ID_PASSWORDPROTECTED, BM_SETCHECK, static_cast<WPARAM>(bPassword), 0);
}

BOOL InitDialog(HWND hDlg) {
  cwCenter(hDlg, 0);
  GetIniEntries();
  GetIniSettings();
  ShowSettings(hDlg);
  hSetPassword = GetDlgItem(hDlg, ID_SETPASSWORD);
  EnableWindow(hSetPassword, bPassword != 0 ? TRUE : FALSE);
  hIDOK = GetDlgItem(hDlg, IDOK);
  return TRUE;  // the focus goes to the first tab stop, the interval
}

int16_t SignedItem(HWND hDlg, INT nId) { return static_cast<int16_t>(GetDlgItemInt(hDlg, nId, nullptr, TRUE)); }

BOOL CheckedItem(HWND hDlg, INT nId) { return IsDlgButtonChecked(hDlg, nId) != 0 ? TRUE : FALSE; }

// The values are taken as typed, without a range test: the saver copes with each.
void Store(HWND hDlg) {
  wElapse = static_cast<WORD>(GetDlgItemInt(hDlg, ID_SPEED, nullptr, FALSE));
  xPosInit = SignedItem(hDlg, ID_XPOS);
  yPosInit = SignedItem(hDlg, ID_YPOS);
  xVelocInit = SignedItem(hDlg, ID_XVELOCITY);
  nGravity = SignedItem(hDlg, ID_GRAVITY);
  bSound = CheckedItem(hDlg, ID_SOUND);
  bPause = CheckedItem(hDlg, ID_PAUSE);
  bPassword = CheckedItem(hDlg, ID_PASSWORDPROTECTED);

  WritePrivateProfileString(szAppName, szFileSection, szFileName, szIniFile);
  WriteProfileInt(szAppName, szSpeedName, static_cast<int16_t>(wElapse));
  WriteProfileInt(szAppName, szXPosName, xPosInit);
  WriteProfileInt(szAppName, szYPosName, yPosInit);
  WriteProfileInt(szAppName, szXVelocityName, xVelocInit);
  WriteProfileInt(szAppName, szGravityName, nGravity);
  WriteProfileInt(szAppName, szSoundName, bSound);
  WriteProfileInt(szAppName, szPauseName, bPause);
  WriteProfileInt(szAppName, szIsPassword, bPassword);
  EndDialog(hDlg, TRUE);
}

// The check box has flipped its own mark already; setting it to the flag keeps both in step.
void TogglePasswordProtection(HWND hDlg) {
  bPassword = bPassword == 0 ? TRUE : FALSE;
  CheckDlgButton(hDlg, ID_PASSWORDPROTECTED, static_cast<UINT>(bPassword));
  EnableWindow(hSetPassword, bPassword);
}

// The change-password dialog is the module's export; while the module has none, the button
// does nothing, as when its procedure instance cannot be made.
void ChangePassword(HWND hDlg) {
  const FARPROC fpDialog = MakeProcInstance(GetProcAddress(hMainInstance, "DLGCHANGEPASSWORD"), hMainInstance);
  if (fpDialog == nullptr) {
    return;
  }
  DialogBox(hMainInstance, MAKEINTRESOURCE(DLG_CHANGEPASSWORD), hDlg, reinterpret_cast<DLGPROC>(fpDialog));
  FreeProcInstance(fpDialog);
  SendMessage(hDlg, WM_NEXTDLGCTL, hIDOK, 1);
}

BOOL Command(HWND hDlg, WPARAM wId) {
  switch (wId) {
    case IDOK: Store(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, FALSE); return TRUE;
    case ID_PASSWORDPROTECTED: TogglePasswordProtection(hDlg); return FALSE;
    case ID_SETPASSWORD: ChangePassword(hDlg); return FALSE;
    case ID_FILEOPEN: FileOpen(hDlg); return FALSE;
    default: return FALSE;
  }
}

// White edits on a light grey dialog; the dialog has no list box to colour.
BOOL ControlColour(HDC hDC, WORD wType) {
  switch (wType) {
    case CTLCOLOR_EDIT: SetBkColor(hDC, RGB(255, 255, 255)); return static_cast<BOOL>(GetStockObject(WHITE_BRUSH));
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
    case CTLCOLOR_SCROLLBAR:
    case CTLCOLOR_STATIC: SetBkColor(hDC, RGB(192, 192, 192)); return static_cast<BOOL>(GetStockObject(LTGRAY_BRUSH));
    default: return FALSE;
  }
}

}  // namespace

BOOL ScreenSaverConfigureDialog(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return InitDialog(hDlg);
    case WM_COMMAND: return Command(hDlg, wParam);
    case WM_CTLCOLOR: return ControlColour(static_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    default: break;
  }
  if (MyHelpMessage != 0 && msg == MyHelpMessage) {
    MessageBox(hDlg, szHelpText, szName, MB_OK);
  }
  return FALSE;
}
