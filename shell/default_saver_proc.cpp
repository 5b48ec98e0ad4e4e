#include "shell/default_saver_proc.h"

#include "shell/scrnsave.h"

BOOL bMouseStartSet;
POINT ptMouseStart;
BOOL bCheckingPassword;
BOOL bCloseAllowed;

namespace {

int16_t Abs16(int16_t value) { return static_cast<int16_t>(value < 0 ? -value : value); }

// Says why the saver is asked to close, for whoever follows the run.
void TellCloseReason(UINT msg, WPARAM wParam) {
  char szReason[96];
  POINT pt;
  GetCursorPos(&pt);
  switch (msg) {
    case WM_KEYDOWN: wsprintf(szReason, "close request: key 0x%02X", static_cast<INT>(wParam)); break;
    case WM_SYSKEYDOWN: wsprintf(szReason, "close request: system key 0x%02X", static_cast<INT>(wParam)); break;
    case WM_LBUTTONDOWN: wsprintf(szReason, "close request: left button"); break;
    case WM_RBUTTONDOWN: wsprintf(szReason, "close request: right button"); break;
    case WM_MBUTTONDOWN: wsprintf(szReason, "close request: middle button"); break;
    case WM_CLOSE: wsprintf(szReason, "close request: a close from outside"); break;
    case WM_MOUSEMOVE:
      wsprintf(szReason, "close request: movement from %d,%d to %d,%d", ptMouseStart.x, ptMouseStart.y, pt.x, pt.y);
      break;
    default:
      wsprintf(szReason, "close request: activation lost after movement from %d,%d to %d,%d", ptMouseStart.x,
               ptMouseStart.y, pt.x, pt.y);
      break;
  }
  OutputDebugString(szReason);
}

// Asks whether the saver may close and, if so, posts the close. FALSE while a request is
// under way (the prompt is open, or the close is pending): the message is swallowed.
BOOL AskToClose(HWND hWnd, UINT msg, WPARAM wParam) {
  if (bCheckingPassword != 0) {
    return FALSE;
  }
  bCheckingPassword = TRUE;
  TellCloseReason(msg, wParam);
  if (fnGetPassword(hMainWindow) != FALSE) {
    bCloseAllowed = TRUE;
    PostMessage(hWnd, WM_CLOSE, 0, 0);
  } else {
    bCheckingPassword = FALSE;
    SetFocus(hWnd);
    if (msg == WM_MOUSEMOVE) {
      bMouseStartSet = FALSE;  // the next movement records a new start
    }
  }
  return TRUE;
}

LRESULT CloseRequest(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (AskToClose(hWnd, msg, wParam) == FALSE) {
    return 0;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

// Small movements add up: the distance is always measured from the first position seen.
LRESULT MovementTest(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  POINT pt;
  GetCursorPos(&pt);
  if (bMouseStartSet == 0) {
    ptMouseStart = pt;
    bMouseStartSet = TRUE;
    return DefWindowProc(hWnd, msg, wParam, lParam);
  }
  const int16_t dx = Abs16(static_cast<int16_t>(pt.x - ptMouseStart.x));
  const int16_t dy = Abs16(static_cast<int16_t>(pt.y - ptMouseStart.y));
  if (static_cast<int16_t>(dx + dy) > MOUSE_MOVE_THRESHOLD) {
    return CloseRequest(hWnd, msg, wParam, lParam);
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

// A button press leaves the cursor one pixel away from where it was pressed, to the right
// and up where the screen allows, to the left and up in the bottom-right corner.
void NudgeCursor() {
  POINT pt0;
  GetCursorPos(&pt0);
  const auto xRight = static_cast<int16_t>(pt0.x + 1);
  const auto yDown = static_cast<int16_t>(pt0.y + 1);
  SetCursorPos(xRight, yDown);
  POINT pt2;
  GetCursorPos(&pt2);
  const int16_t xFinal = (pt2.x != xRight && pt2.y != yDown) ? static_cast<int16_t>(pt0.x - 1) : xRight;
  SetCursorPos(xFinal, static_cast<int16_t>(pt0.y - 1));
}

}  // namespace

BOOL fnGetPassword(HWND hWnd) {
  const auto hInst = static_cast<HINSTANCE>(GetWindowWord(hWnd, GWW_HINSTANCE));
  if (GetPrivateProfileInt(szAppName, szIsPassword, 0, szIniFile) == 0) {
    return TRUE;
  }
  // The prompt's dialog procedure is the module's export; the shell reaches it there.
  const FARPROC lpfnDlgGetPassword = MakeProcInstance(GetProcAddress(hInst, "DLGGETPASSWORD"), hInst);
  if (lpfnDlgGetPassword == nullptr) {
    return FALSE;
  }
  const INT nResult =
      DialogBox(hInst, MAKEINTRESOURCE(DLG_GETPASSWORD), hWnd, reinterpret_cast<DLGPROC>(lpfnDlgGetPassword));
  FreeProcInstance(lpfnDlgGetPassword);
  return (nResult != -1 && nResult != 0) ? TRUE : FALSE;  // -1: the prompt never showed
}

LRESULT DEFSCREENSAVERPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_CLOSE:
      // Only the close that a close request allowed destroys the window. Any other (the
      // window manager's, another program's) is a close request of its own, however many
      // come: a protected saver ends by its password alone.
      if (bCloseAllowed == 0) {
        AskToClose(hWnd, msg, wParam);
        return 0;
      }
      break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      if (wParam == 0) {
        return MovementTest(hWnd, msg, wParam, lParam);
      }
      break;
    case WM_SETCURSOR: SetCursor(0); break;
    case WM_NCACTIVATE:
      if (wParam == 0 && bCheckingPassword == 0) {
        return 0;  // the saver keeps the activation while no close request is under way
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return CloseRequest(hWnd, msg, wParam, lParam);
    case WM_SYSCOMMAND:
      if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) {
        return 0;
      }
      break;
    case WM_MOUSEMOVE: return MovementTest(hWnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: NudgeCursor(); return CloseRequest(hWnd, msg, wParam, lParam);
    default: break;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}
