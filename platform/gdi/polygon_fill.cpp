// The inside of a polygon on one row: where the edges cross the row, paired by the fill mode,
// and the edge's own pixels that lie on the row. All in exact integer arithmetic, so that a
// crossing on a pixel's centre is neither lost nor doubled.
#include "gdi/polygon_fill.h"

#include <algorithm>
#include <cstdint>

#include "win16/gdi.h"

namespace platform::gdi {
namespace {

// x = numerator / denominator, the denominator above 0; direction +1 for an edge going down.
struct Crossing {
  int64_t numerator;
  int64_t denominator;
  int direction;

  bool operator<(const Crossing& other) const {
    return static_cast<__int128>(numerator) * other.denominator < static_cast<__int128>(other.numerator) * denominator;
  }
};

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// An edge counts on the rows from its upper end up to but not including its lower end, so a
// vertex between two edges is crossed once.
std::vector<Crossing> CrossingsOnRow(const std::vector<DevicePoint>& points, int y) {
  std::vector<Crossing> crossings;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DevicePoint& a = points[i];
    const DevicePoint& b = points[(i + 1) % points.size()];
    if ((a.y <= y) == (b.y <= y)) continue;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    const int64_t numerator = static_cast<int64_t>(a.x) * dy + (static_cast<int64_t>(y) - a.y) * (b.x - a.x);
    crossings.push_back(dy > 0 ? Crossing{numerator, dy, 1} : Crossing{-numerator, -dy, -1});
  }
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}

int Clamp(int64_t x) { return static_cast<int>(std::clamp<int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)); }

void AddSpan(std::vector<Span>& spans, const Crossing& from, const Crossing& to) {
  const int64_t left = CeilDiv(from.numerator, from.denominator);
  const int64_t right = FloorDiv(to.numerator, to.denominator);
  if (left <= right) spans.push_back({Clamp(left), Clamp(right)});
}

// The edges lying on the row, and the vertices on it (a lowest vertex is no crossing).
void AddEdgePixels(std::vector<Span>& spans, const std::vector<DevicePoint>& points, int y) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DevicePoint& a = points[i];
    const DevicePoint& b = points[(i + 1) % points.size()];
    if (a.y == y && b.y == y) spans.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
    if (a.y == y) spans.push_back({a.x, a.x});
  }
}

std::vector<Span> Merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& span : spans) {
    if (!merged.empty() && span.left <= merged.back().right + 1)
      merged.back().right = std::max(merged.back().right, span.right);
    else
      merged.push_back(span);
  }
  return merged;
}

}  // namespace

std::vector<Span> PolygonRow(const std::vector<DevicePoint>& points, int fill_mode, int y) {
  const std::vector<Crossing> crossings = CrossingsOnRow(points, y);
  std::vector<Span> spans;
  if (fill_mode == WINDING) {
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      if (winding != 0) AddSpan(spans, crossings[i], crossings[i + 1]);
    }
  } else {
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) AddSpan(spans, crossings[i], crossings[i + 1]);
  }
  AddEdgePixels(spans, points, y);
  return Merged(std::move(spans));
}

}  // namespace platform::gdi
