// How a DC reaches its pixels: the surface it draws on, the part of it that it may touch,
// and the mapping from its logical coordinates to the surface's pixels.
#pragma once

#include <cstdint>
#include <span>

#include "gdi/gdi_objects.h"

namespace platform::gdi {

struct DrawTarget {
  Surface surface;
  std::span<const Rect> visible;  // disjoint rectangles in surface pixels, unless whole_surface
  bool whole_surface = false;
  int origin_x = 0;  // device (0, 0) in surface pixels
  int origin_y = 0;
  bool on_screen = false;
  // Brushes of colours the surface cannot show are dithered: the screen and the bitmaps of
  // a 16-colour display, whose surfaces hold the VGA's colours.
  bool dithers_brushes = false;
  HPALETTE palette = 0;  // the DC's, through which a palette device maps colours

  // What the DC may touch: disjoint rectangles of surface pixels (possibly reaching past it).
  std::span<const Rect> clip() const { return whole_surface ? std::span<const Rect>(&bounds_, 1) : visible; }

  Rect bounds_{};  // the surface's bounds, for whole_surface
};

// A target that may touch the whole of `surface`, as memory and DIB-driver DCs do.
DrawTarget WholeSurfaceTarget(const Surface& surface);

// The DC behind a handle, or nullptr.
DeviceContext* FindDC(HDC hdc);
// A new DC with the default state of its device.
HDC NewDC(DeviceContext dc);
// Where the DC draws; false for a bad handle. The target stays valid until the DC changes.
bool GetTarget(HDC hdc, DrawTarget& target);
// Reports a drawn rectangle (surface pixels) as screen damage when the target is the screen.
void MarkDrawn(const DrawTarget& target, const Rect& rect);

// Logical to device coordinates under the DC's mapping mode, rounded to the nearest pixel.
int LogicalToDeviceX(const DcState& state, int x);
int LogicalToDeviceY(const DcState& state, int y);
// A logical rectangle in surface pixels, normalised so that left <= right and top <= bottom.
Rect LogicalToSurface(const DrawTarget& target, const DcState& state, int left, int top, int right, int bottom);

// Calls `draw(piece)` for each part of `rect` (surface pixels) that the DC may touch.
template <typename Draw>
void ForEachVisiblePart(const DrawTarget& target, const Rect& rect, Draw&& draw) {
  for (const Rect& clip : target.clip()) {
    const Rect piece = Intersect(Intersect(rect, clip), target.surface.bounds());
    if (!IsEmpty(piece)) draw(piece);
  }
}

}  // namespace platform::gdi

namespace platform::gdi {

// a * b / c rounded to the nearest integer, halves away from zero, as Win16 MulDiv does.
inline int MulDivRound(int64_t a, int64_t b, int64_t c) {
  const int64_t product = a * b;
  const int64_t half = (c < 0 ? -c : c) / 2;
  const int64_t rounded = ((product < 0) != (c < 0)) ? (product - (product < 0 ? half : -half)) / c
                                                     : (product + (product < 0 ? -half : half)) / c;
  return static_cast<int>(rounded);
}

// The surface of the screen, for the DCs that draw on it.
Surface ScreenSurface();

}  // namespace platform::gdi
