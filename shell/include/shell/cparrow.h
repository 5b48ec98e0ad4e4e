// The spin-arrow control, class "cpArrow": an up arrow above a down arrow that reports
// presses to its parent as WM_VSCROLL, repeating while a button is held, and the routine
// that turns such a report into a new value within limits.
#pragma once

#include "win16/windows.h"

// What the parent passes to ARROWVSCROLLPROC: the steps added for each code (their signs
// are the parent's choice), the limits, the values that the thumb codes set, and the result.
struct ARROWSTEPS {
  INT nLineUpStep;
  INT nLineDownStep;
  INT nPageUpStep;
  INT nPageDownStep;
  INT nMaxValue;  // also the value for SB_TOP
  INT nMinValue;  // also the value for SB_BOTTOM
  INT nThumbPosValue;
  INT nThumbTrackValue;
  BYTE bRangeResult;  // set: 0 within the limits, 2 clamped to nMaxValue, 4 clamped to nMinValue
};
using LPARROWSTEPS = ARROWSTEPS*;

constexpr BYTE ARROW_INRANGE = 0;
constexpr BYTE ARROW_ABOVEMAX = 2;
constexpr BYTE ARROW_BELOWMIN = 4;

BOOL RegisterArrowClass(HINSTANCE hInst);
LRESULT ArrowControlProc(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam);
void ARROWTIMERPROC(HWND hWnd, UINT wMsg, UINT nIDEvent, DWORD dwTime);
INT ARROWVSCROLLPROC(WPARAM wScroll, INT nCurrent, LPARROWSTEPS lpAS);
// 0 when the control's width was even and has been made odd; 1 when it was odd already.
WORD ODDARROWWINDOW(HWND hWnd);
// Where the last message's position lies: 0 the up arrow, 1 the down arrow, -1 neither.
INT UpOrDown();
// Inverts the up arrow (which 0) or the down arrow (any other) of the pressed control.
void InvertArrow(HWND hWnd, INT which);
