// The spin-arrow control "cpArrow". One press is tracked at a time in the whole program:
// the tracking state is shared by every control of the class.
#include "shell/cparrow.h"

#include "shell/scrnsave.h"

namespace {

const char szArrowClass[] = "cpArrow";
constexpr UINT kFirstRepeat = 200;  // milliseconds from the press to the first repeat
constexpr UINT kNextRepeat = 50;    // and between further repeats
constexpr INT kUp = 0;
constexpr INT kDown = 1;
constexpr INT kNoArrow = -1;

// The arrows and the separator in a square of 15 x 15 logical units.
const POINT ArrowUp[3] = {{7, 1}, {3, 5}, {11, 5}};
const POINT ArrowDown[3] = {{7, 13}, {3, 9}, {11, 9}};
constexpr INT kSquare = 15;
constexpr INT kSeparator = 7;

WORD bRight;          // the press tracked: WM_LBUTTONDOWN, WM_RBUTTONDOWN or 0
HWND hPressed;        // the control that holds it
HWND hParent;         // which gets the reports
RECT rUp;             // the upper half of the pressed control, on the screen
RECT rDown;           // the lower half
RECT* lpUpDown;       // the arrow shown inverted, or nullptr
FARPROC lpArrowProc;  // the repeat timer's procedure while it runs

void Report(HWND hWnd, WPARAM wCode) {
  SendMessage(hParent, WM_VSCROLL, wCode, static_cast<LPARAM>(MAKELONG(GetWindowWord(hWnd, GWW_ID), hWnd)));
}

// The halves of the control's window rectangle; the middle row belongs to neither.
void ComputeHalves(HWND hWnd) {
  RECT rWindow;
  GetWindowRect(hWnd, &rWindow);
  const auto nMiddle = static_cast<int16_t>((rWindow.top + rWindow.bottom) / 2);
  CopyRect(&rUp, &rWindow);
  rUp.bottom = nMiddle;
  CopyRect(&rDown, &rWindow);
  rDown.top = static_cast<int16_t>(nMiddle + 1);
}

void ScreenRectToClient(HWND hWnd, RECT* lpRect) {
  POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
  ScreenToClient(hWnd, &corners[0]);
  ScreenToClient(hWnd, &corners[1]);
  SetRect(lpRect, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void PaintArrows(HWND hWnd) {
  PAINTSTRUCT ps;
  const HDC hDC = BeginPaint(hWnd, &ps);
  RECT rClient;
  GetClientRect(hWnd, &rClient);
  if (const HBRUSH hFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE))) {
    FillRect(hDC, &rClient, hFace);
    DeleteObject(hFace);
  }
  const HBRUSH hBrush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  const HGDIOBJ hOldBrush = SelectObject(hDC, hBrush);
  SetMapMode(hDC, MM_ANISOTROPIC);
  SetViewportOrg(hDC, rClient.left, rClient.top);
  SetViewportExt(hDC, rClient.right - rClient.left, rClient.bottom - rClient.top);
  SetWindowOrg(hDC, 0, 0);
  SetWindowExt(hDC, kSquare, kSquare);
  MoveTo(hDC, 0, kSeparator);
  LineTo(hDC, kSquare, kSeparator);
  const HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  const HGDIOBJ hOldPen = SelectObject(hDC, hPen);
  Polygon(hDC, ArrowUp, 3);
  Polygon(hDC, ArrowDown, 3);
  SelectObject(hDC, hOldBrush);
  SelectObject(hDC, hOldPen);
  DeleteObject(hPen);
  DeleteObject(hBrush);
  // A repaint while the control is pressed keeps the pressed arrow inverted.
  if (bRight != 0 && hPressed == hWnd && lpUpDown != nullptr) {
    SetMapMode(hDC, MM_TEXT);
    SetViewportOrg(hDC, 0, 0);
    SetWindowOrg(hDC, 0, 0);
    RECT rArrow;
    CopyRect(&rArrow, lpUpDown);
    ScreenRectToClient(hWnd, &rArrow);
    InvertRect(hDC, &rArrow);
  }
  EndPaint(hWnd, &ps);
}

// A press on the middle row hits no arrow: like a press held off both arrows, it reports
// and inverts nothing, but is tracked, so that the arrow the cursor then moves onto repeats.
void Press(HWND hWnd, UINT wMsg, WPARAM wParam) {
  bRight = static_cast<WORD>(wMsg);
  hPressed = hWnd;
  SetCapture(hWnd);
  hParent = GetParent(hWnd);
  ComputeHalves(hWnd);
  const INT which = UpOrDown();
  lpUpDown = nullptr;
  if (which != kNoArrow) InvertArrow(hWnd, which);
  const bool bRightButton = wMsg == WM_RBUTTONDOWN;
  if (wParam & MK_SHIFT) {
    if (which != kNoArrow) {
      Report(hWnd, static_cast<WPARAM>(which + (bRightButton ? SB_THUMBPOSITION : SB_TOP)));
      Report(hWnd, SB_ENDSCROLL);
    }
    return;
  }
  if (which != kNoArrow) Report(hWnd, static_cast<WPARAM>(which + (bRightButton ? SB_PAGEUP : SB_LINEUP)));
  lpArrowProc = MakeProcInstance(reinterpret_cast<FARPROC>(ARROWTIMERPROC), hMainInstance);
  SetTimer(hWnd, GetWindowWord(hWnd, GWW_ID), kFirstRepeat, reinterpret_cast<TIMERPROC>(lpArrowProc));
}

void Track(HWND hWnd) {
  const INT cur = lpUpDown == &rUp ? kUp : (lpUpDown == &rDown ? kDown : kNoArrow);
  const INT pos = UpOrDown();
  if (pos == kUp) {
    if (cur == kDown) InvertArrow(hWnd, kDown);
    if (cur != kUp) InvertArrow(hWnd, kUp);
  } else if (pos == kDown) {
    if (cur == kUp) InvertArrow(hWnd, kUp);
    if (cur != kDown) InvertArrow(hWnd, kDown);
  } else if (lpUpDown != nullptr) {
    InvertArrow(hWnd, cur);
    lpUpDown = nullptr;
  }
}

void Release(HWND hWnd, UINT wMsg) {
  if (wMsg != static_cast<UINT>(bRight + 1)) return;  // not the release of the tracked button
  bRight = 0;
  hPressed = 0;
  ReleaseCapture();
  if (lpUpDown != nullptr) InvertArrow(hWnd, lpUpDown == &rUp ? kUp : kDown);
  if (lpArrowProc != nullptr) {
    Report(hWnd, SB_ENDSCROLL);
    KillTimer(hWnd, GetWindowWord(hWnd, GWW_ID));
    FreeProcInstance(lpArrowProc);
    ReleaseCapture();
    lpArrowProc = nullptr;
  }
}

// A control destroyed while pressed (its dialog closed from the keyboard) ends the press,
// which would otherwise keep every control of the class from being pressed again.
void EndPressOnDestroy(HWND hWnd) {
  if (bRight == 0 || hPressed != hWnd) return;
  bRight = 0;
  hPressed = 0;
  ReleaseCapture();
  if (lpArrowProc != nullptr) {
    KillTimer(hWnd, GetWindowWord(hWnd, GWW_ID));
    FreeProcInstance(lpArrowProc);
    lpArrowProc = nullptr;
  }
  lpUpDown = nullptr;
}

}  // namespace

BOOL RegisterArrowClass(HINSTANCE hInst) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ArrowControlProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = szArrowClass;
  return RegisterClass(&wc);
}

LRESULT ArrowControlProc(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam) {
  switch (wMsg) {
    case WM_PAINT: PaintArrows(hWnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (bRight == 0) Press(hWnd, wMsg, wParam);
      return 0;
    case WM_MOUSEMOVE:
      if (bRight != 0) Track(hWnd);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Release(hWnd, wMsg); return 0;
    case WM_DESTROY: EndPressOnDestroy(hWnd); return DefWindowProc(hWnd, wMsg, wParam, lParam);
    default: return DefWindowProc(hWnd, wMsg, wParam, lParam);
  }
}

// The repeats follow the cursor: onto the other arrow they change direction, off both
// arrows they stop until it comes back; the timer runs on meanwhile.
void ARROWTIMERPROC(HWND hWnd, UINT /*wMsg*/, UINT nIDEvent, DWORD /*dwTime*/) {
  const INT which = UpOrDown();
  if (which != kNoArrow) Report(hWnd, static_cast<WPARAM>(which + (bRight == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP)));
  SetTimer(hWnd, nIDEvent, kNextRepeat, reinterpret_cast<TIMERPROC>(lpArrowProc));
}

// The sum wraps in 16 bits; the upper limit is tested first.
INT ARROWVSCROLLPROC(WPARAM wScroll, INT nCurrent, LPARROWSTEPS lpAS) {
  INT nDelta = 0;
  switch (wScroll) {
    case SB_LINEUP: nDelta = lpAS->nLineUpStep; break;
    case SB_LINEDOWN: nDelta = lpAS->nLineDownStep; break;
    case SB_PAGEUP: nDelta = lpAS->nPageUpStep; break;
    case SB_PAGEDOWN: nDelta = lpAS->nPageDownStep; break;
    case SB_THUMBPOSITION: nCurrent = lpAS->nThumbPosValue; break;
    case SB_THUMBTRACK: nCurrent = lpAS->nThumbTrackValue; break;
    case SB_TOP: nCurrent = lpAS->nMaxValue; break;
    case SB_BOTTOM: nCurrent = lpAS->nMinValue; break;
    default: break;
  }
  const auto nNew = static_cast<INT>(static_cast<WORD>(nCurrent) + static_cast<WORD>(nDelta));
  if (nNew > lpAS->nMaxValue) {
    lpAS->bRangeResult = ARROW_ABOVEMAX;
    return lpAS->nMaxValue;
  }
  if (nNew < lpAS->nMinValue) {
    lpAS->bRangeResult = ARROW_BELOWMIN;
    return lpAS->nMinValue;
  }
  lpAS->bRangeResult = ARROW_INRANGE;
  return nNew;
}

// The two arrows are drawn about a middle column, which an odd width has.
WORD ODDARROWWINDOW(HWND hWnd) {
  RECT rWindow;
  GetWindowRect(hWnd, &rWindow);
  const INT nWidth = static_cast<INT>(rWindow.right - rWindow.left);
  if (nWidth % 2 != 0) return static_cast<WORD>(nWidth % 2);
  POINT origin = {rWindow.left, rWindow.top};
  if (const HWND hWndParent = GetParent(hWnd)) ScreenToClient(hWndParent, &origin);
  MoveWindow(hWnd, origin.x, origin.y, nWidth + 1, rWindow.bottom - rWindow.top, FALSE);
  return 0;
}

INT UpOrDown() {
  const DWORD dwPos = GetMessagePos();
  const POINT pt = {static_cast<int16_t>(LOWORD(dwPos)), static_cast<int16_t>(HIWORD(dwPos))};
  if (PtInRect(&rUp, pt)) return kUp;
  if (PtInRect(&rDown, pt)) return kDown;
  return kNoArrow;
}

void InvertArrow(HWND hWnd, INT which) {
  lpUpDown = which == kUp ? &rUp : &rDown;
  RECT rArrow;
  CopyRect(&rArrow, lpUpDown);
  ScreenRectToClient(hWnd, &rArrow);
  const HDC hDC = GetDC(hWnd);
  InvertRect(hDC, &rArrow);
  ReleaseDC(hWnd, hDC);
}
