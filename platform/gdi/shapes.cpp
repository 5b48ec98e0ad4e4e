// Filled shapes: Polygon and Rectangle, the inside painted with the brush, the edge with
// the pen. The polygon's fill covers the pixels inside its outline and the outline's own.
#include <algorithm>
#include <vector>

#include "gdi/drawing.h"
#include "gdi/polygon_fill.h"

using namespace platform::gdi;

namespace {

// Only rows that hold part of the polygon and lie on the surface are visited. With no points, top
// stays above bottom and the loop never runs.
void FillPolygon(const DrawTarget& target, const std::vector<DevicePoint>& points, INT fill_mode, const Brush& brush) {
  int top = INT32_MAX, bottom = INT32_MIN;
  for (const DevicePoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, target.surface.height - 1);
  // A span's right end is inclusive, hence the added one. Each end is limited first, so that
  // far-off coordinates cannot overflow: on a surface 640 wide, -5000 to 5000 becomes [-1, 641).
  for (int y = top; y <= bottom; ++y)
    for (const Span& span : PolygonRow(points, fill_mode, y))
      FillWithBrush(target, {std::max(span.left, -1), y, std::min(span.right, target.surface.width) + 1, y + 1}, brush);
}

}  // namespace

BOOL Polygon(HDC hdc, const POINT* points, INT count) {
  DrawTarget target;
  if (points == nullptr || count < 2 || !GetTarget(hdc, target)) return FALSE;
  const DcState& state = FindDC(hdc)->state;
  std::vector<DevicePoint> device;
  // Fill and outline share these points, already moved by the target's origin into surface
  // coordinates.
  for (INT i = 0; i < count; ++i)
    device.push_back({LogicalToDeviceX(state, points[i].x) + target.origin_x,
                      LogicalToDeviceY(state, points[i].y) + target.origin_y});
  const Brush& brush = BrushOf(state);
  if (!brush.hollow) FillPolygon(target, device, state.poly_fill_mode, brush);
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
  FillWithBrush(target, area, brush);
  const Pen& pen = PenOf(state);
  if (pen.style == PS_NULL) return TRUE;
  // The edge lies inside the rectangle, as wide as the pen.
  const int w = pen.width > 1 ? pen.width : 1;
  const auto [l, t, r, b] = area;
  // For an area from 10 to 20 both ways and a pen of 3, the top strip covers rows 10 to 12 and the
  // bottom one rows 17 to 19. Intersect keeps a pen wider than the rectangle from spilling outside
  // it.
  for (const Rect& edge : {Rect{l, t, r, t + w}, Rect{l, b - w, r, b}, Rect{l, t, l + w, b}, Rect{r - w, t, r, b}})
    FillWithColor(target, Intersect(edge, area), pen.color);
  return TRUE;
}
