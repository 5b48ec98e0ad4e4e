/*
 * Draws a button face as filled rectangles: the face colour first, then one-pixel strips over it
 * for the edges.
 */
#include "user/controls/bevel.h"

#include "user/system_colors.h"

namespace platform::user::controls {

// RECT holds 16-bit coordinates, so the INT values are narrowed here.
RECT MakeRect(INT left, INT top, INT right, INT bottom) {
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom)};
}

void DrawBevel(HDC hdc, const RECT& face, bool sunk) {
  FillSysColor(hdc, face, COLOR_BTNFACE);
  if (sunk) {
    FillSysColor(hdc, MakeRect(face.left, face.top, face.right, face.top + 1), COLOR_BTNSHADOW);
    FillSysColor(hdc, MakeRect(face.left, face.top, face.left + 1, face.bottom), COLOR_BTNSHADOW);
    return;
  }
  FillSysColor(hdc, MakeRect(face.left, face.top, face.right - 1, face.top + 1), COLOR_BTNHIGHLIGHT);
  FillSysColor(hdc, MakeRect(face.left, face.top, face.left + 1, face.bottom - 1), COLOR_BTNHIGHLIGHT);
  // The second pass starts one pixel further in: for a face from 0 to 10, row 9 runs from x = 0
  // and row 8 from x = 1.
  for (INT i = 0; i < 2; ++i) {
    FillSysColor(hdc, MakeRect(face.left + i, face.bottom - 1 - i, face.right, face.bottom - i), COLOR_BTNSHADOW);
    FillSysColor(hdc, MakeRect(face.right - 1 - i, face.top + i, face.right - i, face.bottom), COLOR_BTNSHADOW);
  }
}

}  // namespace platform::user::controls
