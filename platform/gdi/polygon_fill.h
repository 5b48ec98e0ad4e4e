// Which pixels a polygon's inside covers, row by row, by either fill mode.
#pragma once

#include <vector>

namespace platform::gdi {

struct DevicePoint {
  int x;
  int y;
};

// A run of pixels [left, right] on one row, both ends included.
struct Span {
  int left;
  int right;
};

// The inside of the polygon on row y: the pixels whose centres lie inside it by `fill_mode`
// (ALTERNATE or WINDING) or on its edge. Pixel centres are the points' own coordinates, as
// the outline's lines run through them, so that the fill meets the outline on every row.
// The spans come sorted and apart from each other.
std::vector<Span> PolygonRow(const std::vector<DevicePoint>& points, int fill_mode, int y);

}  // namespace platform::gdi
