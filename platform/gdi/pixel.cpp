// Single pixels: GetPixel and SetPixel.
#include "gdi/color_mapping.h"
#include "gdi/device_context.h"

using namespace platform::gdi;

namespace {

constexpr COLORREF kInvalidColor = 0xFFFFFFFFu;

// The surface pixel of a logical point, if the DC may touch it.
bool VisiblePixel(HDC hdc, INT x, INT y, DrawTarget& target, int& px, int& py) {
  if (!GetTarget(hdc, target)) return false;
  const DcState& state = FindDC(hdc)->state;
  px = LogicalToDeviceX(state, x) + target.origin_x;
  py = LogicalToDeviceY(state, y) + target.origin_y;
  bool visible = false;
  ForEachVisiblePart(target, {px, py, px + 1, py + 1}, [&](const Rect&) { visible = true; });
  return visible;
}

}  // namespace

COLORREF GetPixel(HDC hdc, INT x, INT y) {
  DrawTarget target;
  int px, py;
  if (!VisiblePixel(hdc, x, y, target, px, py)) return kInvalidColor;
  return ToColorRef(PixelRgb(target.surface, px, py));
}

COLORREF SetPixel(HDC hdc, INT x, INT y, COLORREF color) {
  DrawTarget target;
  int px, py;
  if (!VisiblePixel(hdc, x, y, target, px, py)) return kInvalidColor;
  WriteNative(target.surface, px, py, SolidPixel(target, color));
  MarkDrawn(target, {px, py, px + 1, py + 1});
  return ToColorRef(PixelRgb(target.surface, px, py));  // the colour the pixel really got
}
