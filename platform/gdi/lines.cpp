// Lines: MoveTo and LineTo, and the pen drawing that polygons share.
#include <cstdlib>
#include <utility>

#include "gdi/color_mapping.h"
#include "gdi/drawing.h"

namespace platform::gdi {

const Brush& BrushOf(const DcState& state) {
  // Static because a reference is returned; it stands in when the DC's handle names no brush.
  static const Brush white{RGB(255, 255, 255)};
  const Brush* brush = Find<Brush>(state.brush);
  return brush != nullptr ? *brush : white;
}

const Pen& PenOf(const DcState& state) {
  static const Pen black{PS_SOLID, 1, RGB(0, 0, 0)};
  const Pen* pen = Find<Pen>(state.pen);
  return pen != nullptr ? *pen : black;
}

void DrawPenLine(const DrawTarget& target, const Pen& pen, int x0, int y0, int x1, int y1) {
  if (pen.style == PS_NULL) return;
  // Widths of 0 or less draw one pixel wide.
  const int size = pen.width > 1 ? pen.width : 1;
  // A width of 3 covers x - 1 to x + 1. An even width has its extra pixel to the right and below:
  // 4 covers x - 1 to x + 2.
  const int before = (size - 1) / 2;  // a wide pen is a square centred on the line
  const uint32_t value = SolidPixel(target, pen.color);
  const auto plot = [&](int x, int y) {
    const Rect dot{x - before, y - before, x - before + size, y - before + size};
    ForEachVisiblePart(target, dot, [&](const Rect& piece) {
      for (int row = piece.top; row < piece.bottom; ++row)
        FillSpan(target.surface, row, piece.left, piece.right, value);
      MarkDrawn(target, piece);
    });
  };
  // Bresenham, every pixel but the last.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // dy is kept negative, so one error term serves both axes. From (0,0) to (3,1) it starts at 3 -
  // 1 = 2 and the loop plots (0,0), (1,0) and (2,1). Equal end points plot nothing.
  int error = dx + dy;
  while (x0 != x1 || y0 != y1) {
    plot(x0, y0);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

}  // namespace platform::gdi

using namespace platform::gdi;

DWORD MoveTo(HDC hdc, INT x, INT y) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  // The position is stored in logical units and mapped when LineTo draws, so a mapping change
  // between the two calls moves the start of the line too.
  const POINT old = std::exchange(dc->state.position, POINT{x, y});
  return MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y));
}

BOOL LineTo(HDC hdc, INT x, INT y) {
  DrawTarget target;
  if (!GetTarget(hdc, target)) return FALSE;
  DcState& state = FindDC(hdc)->state;
  DrawPenLine(target, PenOf(state), LogicalToDeviceX(state, state.position.x) + target.origin_x,
              LogicalToDeviceY(state, state.position.y) + target.origin_y, LogicalToDeviceX(state, x) + target.origin_x,
              LogicalToDeviceY(state, y) + target.origin_y);
  // Reached just when the target was obtained; a failed call leaves the position alone. The end
  // pixel was not drawn, but the next LineTo starts on it.
  state.position = {x, y};
  return TRUE;
}
