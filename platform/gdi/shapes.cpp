// Filled shapes: Polygon and Rectangle, the inside painted with the brush, the edge with
// the pen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/drawing.h"

using namespace platform::gdi;

namespace {

struct DevicePoint {
  int x;
  int y;
};

// Fills the polygon by the alternate (even-odd) rule: a pixel is inside when its centre is.
void FillPolygon(const DrawTarget& target, const std::vector<DevicePoint>& points, COLORREF color) {
  int top = INT32_MAX, bottom = INT32_MIN;
  for (const DevicePoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, target.surface.height);
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const DevicePoint& a = points[i];
      const DevicePoint& b = points[(i + 1) % points.size()];
      if ((a.y <= centre) == (b.y <= centre)) continue;
      crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixels whose centres x + 0.5 lie between the two crossings, both included, so
      // that the fill meets the outline.
      const int left = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int right = static_cast<int>(std::floor(crossings[i + 1] + 0.5));
      if (left < right) FillWithColor(target, {left, y, right, y + 1}, color);
    }
  }
}

}  // namespace

BOOL Polygon(HDC hdc, const POINT* points, INT count) {
  DrawTarget target;
  if (points == nullptr || count < 2 || !GetTarget(hdc, target)) return FALSE;
  const DcState& state = FindDC(hdc)->state;
  std::vector<DevicePoint> device;
  for (INT i = 0; i < count; ++i)
    device.push_back({LogicalToDeviceX(state, points[i].x) + target.origin_x,
                      LogicalToDeviceY(state, points[i].y) + target.origin_y});
  const Brush& brush = BrushOf(state);
  if (!brush.hollow) FillPolygon(target, device, brush.color);
  for (std::size_t i = 0; i < device.size(); ++i) {
    const DevicePoint& a = device[i];
    const DevicePoint& b = device[(i + 1) % device.size()];
    DrawPenLine(target, PenOf(state), a.x, a.y, b.x, b.y);
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, INT left, INT top, INT right, INT bottom) {
  DrawTarget target;
  if (!GetTarget(hdc, target)) return FALSE;
  const DcState& state = FindDC(hdc)->state;
  const Rect area = LogicalToSurface(target, state, left, top, right, bottom);
  if (IsEmpty(area)) return TRUE;
  const Brush& brush = BrushOf(state);
  if (!brush.hollow) FillWithColor(target, area, brush.color);
  const Pen& pen = PenOf(state);
  if (pen.style == PS_NULL) return TRUE;
  // The edge lies inside the rectangle, as wide as the pen.
  const int w = pen.width > 1 ? pen.width : 1;
  const auto [l, t, r, b] = area;
  for (const Rect& edge : {Rect{l, t, r, t + w}, Rect{l, b - w, r, b}, Rect{l, t, l + w, b}, Rect{r - w, t, r, b}})
    FillWithColor(target, Intersect(edge, area), pen.color);
  return TRUE;
}
