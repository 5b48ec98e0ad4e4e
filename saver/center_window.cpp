#include "saver/file_picker.h"

void cwCenter(HWND hWnd, int16_t top) {
  RECT rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  const INT nWidth = static_cast<INT>(rcWindow.right - rcWindow.left);
  const INT nHeight = static_cast<INT>(rcWindow.bottom - rcWindow.top);

  const HWND hDesktop = GetDesktopWindow();
  RECT rcDesktop;
  GetClientRect(hDesktop, &rcDesktop);
  POINT pt;
  pt.x = static_cast<int16_t>((rcDesktop.right - rcDesktop.left) / 2);
  pt.y = static_cast<int16_t>((rcDesktop.bottom - rcDesktop.top) / 2);
  ClientToScreen(hDesktop, &pt);

  // Signed halves that truncate toward zero, so a window wider than the desktop moves left.
  INT x = static_cast<INT>(pt.x - nWidth / 2);
  INT y = static_cast<INT>(pt.y - nHeight / 2);
  if (top != 0) {
    y = static_cast<INT>(y + top);
  }
  MoveWindow(hWnd, x, y, nWidth, nHeight, FALSE);
}
