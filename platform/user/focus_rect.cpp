// DrawFocusRect: the dotted frame around the text of the control that has the focus.
#include "win16/gdi.h"
#include "win16/user.h"

namespace {

// Every other pixel of a line, inverted; the dots keep one phase around the corners.
void InvertDots(HDC hdc, INT x, INT y, INT dx, INT dy, INT count, INT& phase) {
  for (INT i = 0; i < count; ++i, x = static_cast<INT>(x + dx), y = static_cast<INT>(y + dy))
    if ((phase++ & 1) == 0) PatBlt(hdc, x, y, 1, 1, DSTINVERT);
}

}  // namespace

void DrawFocusRect(HDC hdc, const RECT* rect) {
  if (rect == nullptr || rect->right - rect->left < 2 || rect->bottom - rect->top < 2) return;
  const auto width = static_cast<INT>(rect->right - rect->left - 1);
  const auto height = static_cast<INT>(rect->bottom - rect->top - 1);
  INT phase = 0;
  InvertDots(hdc, rect->left, rect->top, 1, 0, width, phase);
  InvertDots(hdc, static_cast<INT>(rect->right - 1), rect->top, 0, 1, height, phase);
  InvertDots(hdc, static_cast<INT>(rect->right - 1), static_cast<INT>(rect->bottom - 1), -1, 0, width, phase);
  InvertDots(hdc, rect->left, static_cast<INT>(rect->bottom - 1), 0, -1, height, phase);
}
