/*
 * Runs the program in a mode chosen from the command line: the saver's message loop or the
 * configuration dialog. WINMAIN first stores the instance, registers with the pen extension and
 * sets a message-filter hook, and undoes the last two once the mode has ended. AppInit makes the
 * full-screen window that RunSaver's loop serves. While a dialog runs, the hook turns F1 into
 * MyHelpMessage, posted to the top-level window above the control that has the focus.
 */
#include "shell/skeleton.h"

#include "resources/icon.h"
#include "shell/scrnsave.h"

FARPROC fpMessageFilter;
FARPROC _fnNextMsgFilterHookFunc;

namespace {

using REGISTERPENAPP = void (*)(WORD wFlags, BOOL fRegister);
constexpr WORD RPA_DEFAULT = 1;

const char szSaverClass[] = "WindowsScreenSaverClass";

// The pen extension, where the platform has one, is told about the program at its start
// and at its end.
REGISTERPENAPP RegisterWithPenExtension() {
  const auto hPenWin = static_cast<HINSTANCE>(GetSystemMetrics(SM_PENWINDOWS));
  const auto lpfnRegisterPenApp = reinterpret_cast<REGISTERPENAPP>(GetProcAddress(hPenWin, "RegisterPenApp"));
  if (lpfnRegisterPenApp != nullptr) {
    lpfnRegisterPenApp(RPA_DEFAULT, TRUE);
  }
  // A null pointer tells WINMAIN that there is nothing to deregister at the end.
  return lpfnRegisterPenApp;
}

INT RunSaver(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow) {
  if (AppInit(hInstance, hPrevInstance, nCmdShow, lpszCmdLine) == FALSE) {
    return 0;
  }
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // WM_QUIT ends the loop, and its wParam, the value given to PostQuitMessage, becomes the exit
  // code.
  return static_cast<INT>(msg.wParam);
}

}  // namespace

INT ScreenSaverMode(LPCSTR lpszCmdLine) {
  // The whole tail is compared, without regard to case: "/S" starts the saver, but "/s 5" falls
  // through to MODE_CONFIGURE.
  if (lstrcmpi(lpszCmdLine, "/s") == 0 || lstrcmpi(lpszCmdLine, "-s") == 0 || lstrcmpi(lpszCmdLine, "s") == 0) {
    return MODE_SAVER;
  }
  if (lstrcmpi(lpszCmdLine, "/c") == 0 || lstrcmpi(lpszCmdLine, "-c") == 0 || lstrcmpi(lpszCmdLine, "c") == 0) {
    return MODE_CONFIGURE_OWNED;
  }
  return MODE_CONFIGURE;
}

INT WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow) {
  hMainInstance = hInstance;
  const REGISTERPENAPP lpfnRegisterPenApp = RegisterWithPenExtension();

  LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
  MyHelpMessage = static_cast<WORD>(RegisterWindowMessage(szAppName));
  if (MyHelpMessage != 0) {
    fpMessageFilter = MakeProcInstance(reinterpret_cast<FARPROC>(HelpMessageFilterHookFunction), hMainInstance);
    _fnNextMsgFilterHookFunc = SetWindowsHook(WH_MSGFILTER, fpMessageFilter);
  }

  INT nExitCode;
  const INT nMode = ScreenSaverMode(lpszCmdLine);
  if (nMode == MODE_SAVER) {
    nExitCode = RunSaver(hInstance, hPrevInstance, lpszCmdLine, nCmdShow);
  } else {
    // Gives 1 whether the dialog ends by OK or Cancel, and 0 when its procedure could not be set
    // up.
    nExitCode = DoConfigureDialog(hInstance, nMode == MODE_CONFIGURE_OWNED ? TRUE : FALSE);
  }

  if (lpfnRegisterPenApp != nullptr) {
    lpfnRegisterPenApp(RPA_DEFAULT, FALSE);
  }
  if (MyHelpMessage != 0) {
    // The hook is removed before the procedure instance it calls through; freed first, the
    // instance could still be called for a filtered message.
    UnhookWindowsHook(WH_MSGFILTER, fpMessageFilter);
    FreeProcInstance(fpMessageFilter);
  }
  return nExitCode;
}

BOOL AppInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, INT /*nCmdShow*/, LPSTR /*lpszCmdLine*/) {
  if (hPrevInstance != 0) {
    return FALSE;  // one saver at a time
  }
  WNDCLASS wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = ScreenSaverProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_QUARLE));
  wc.hCursor = 0;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = szSaverClass;
  if (RegisterClass(&wc) == FALSE) {
    return FALSE;
  }
  // The window's WM_CREATE loads the settings, the image and the sound, and shows any
  // notice about them, before CreateWindowEx returns.
  hMainWindow = CreateWindowEx(WS_EX_TOPMOST, szSaverClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, hInstance, nullptr);
  return hMainWindow != 0 ? TRUE : FALSE;
}

BOOL DoConfigureDialog(HINSTANCE hInstance, BOOL bOwned) {
  // The dialog procedure is the module's export; the shell reaches it there.
  const FARPROC lpfnConfigure = MakeProcInstance(GetProcAddress(hInstance, "SCREENSAVERCONFIGUREDIALOG"), hInstance);
  if (lpfnConfigure == nullptr) {
    return FALSE;
  }
  // The owner, the window active at the start, stays disabled until the dialog closes.
  const HWND hOwner = bOwned != FALSE ? GetActiveWindow() : 0;
  if (RegisterDialogClasses(hInstance) != FALSE) {
    hMainWindow = 0;
    DialogBox(hInstance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), hOwner, reinterpret_cast<DLGPROC>(lpfnConfigure));
  }
  FreeProcInstance(lpfnConfigure);
  return TRUE;
}

DWORD HelpMessageFilterHookFunction(INT nCode, WPARAM wParam, LPARAM lParam) {
  // The hook protocol wants negative codes passed to the next hook unexamined.
  if (nCode < 0) {
    return DefHookProc(nCode, wParam, lParam, &_fnNextMsgFilterHookFunc);
  }
  // MSGF_DIALOGBOX is 0, so only dialog messages go on; those of menus and the like are left
  // unhandled.
  if (nCode > MSGF_DIALOGBOX) {
    return 0;
  }
  const auto* lpMsg = reinterpret_cast<const MSG*>(lParam);
  if (lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1) {
    HWND hTarget = lpMsg->hwnd;
    // From an edit field this climbs to the dialog around it, stopping at the first window that is
    // not a child or has no parent.
    while ((GetWindowLong(hTarget, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) != 0 &&
           GetWindowWord(hTarget, GWW_HWNDPARENT) != 0) {
      hTarget = static_cast<HWND>(GetWindowWord(hTarget, GWW_HWNDPARENT));
    }
    if (hTarget != 0) {  // a key without a window has no dialog to ask for help
      PostMessage(hTarget, MyHelpMessage, 0, 0);
    }
    // Nonzero marks the key as handled, so the dialog does not also process F1 as ordinary input.
    return 1;
  }
  return DefHookProc(nCode, wParam, lParam, &_fnNextMsgFilterHookFunc);
}
