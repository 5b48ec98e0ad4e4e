/*
 * Does set arithmetic on areas held as lists of rectangles whose right and bottom edges are
 * exclusive. Subtract is the basic step: it splits each part around a hole, and Add uses it to
 * append just what the region does not cover yet. A region built up by Add from an empty list is
 * therefore disjoint, and subtracting from it or moving it keeps it so. Pieces are not merged
 * again, so a list can grow as operations follow one another.
 */
#include "platform/screen_region.h"

#include <algorithm>

namespace platform::region {

bool IsEmpty(const ScreenRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

ScreenRect Intersection(const ScreenRect& first, const ScreenRect& second) {
  ScreenRect result{std::max(first.left, second.left), std::max(first.top, second.top),
                    std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
  // Empty results all become the zero rectangle, so inverted edges do not reach the caller.
  return IsEmpty(result) ? ScreenRect{} : result;
}

ScreenRect Offset(const ScreenRect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

Region Intersection(const Region& region, const ScreenRect& rect) {
  Region result;
  for (const ScreenRect& part : region)
    if (ScreenRect common = Intersection(part, rect); !IsEmpty(common)) result.push_back(common);
  return result;
}

// The result is disjoint if both regions are; an overlap within either one would appear in it
// twice.
Region Intersection(const Region& first, const Region& second) {
  Region result;
  for (const ScreenRect& part : second) {
    Region common = Intersection(first, part);
    result.insert(result.end(), common.begin(), common.end());
  }
  return result;
}

void Subtract(Region& region, const ScreenRect& rect) {
  if (IsEmpty(rect)) return;
  Region result;
  for (const ScreenRect& part : region) {
    // Cutting {2, 3, 6, 7} out of {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 7, 10, 10}, {0, 3, 2,
    // 7} and {6, 3, 10, 7}. The bands take the full width, so the side pieces span just the rows
    // of the cut and nothing overlaps.
    const ScreenRect cut = Intersection(part, rect);
    if (IsEmpty(cut)) {
      result.push_back(part);
      continue;
    }
    // What remains of `part`: a band above and below the cut, and the pieces beside it.
    if (part.top < cut.top) result.push_back({part.left, part.top, part.right, cut.top});
    if (cut.bottom < part.bottom) result.push_back({part.left, cut.bottom, part.right, part.bottom});
    if (part.left < cut.left) result.push_back({part.left, cut.top, cut.left, cut.bottom});
    if (cut.right < part.right) result.push_back({cut.right, cut.top, part.right, cut.bottom});
  }
  region = std::move(result);
}

void Subtract(Region& region, const Region& taken) {
  for (const ScreenRect& rect : taken) Subtract(region, rect);
}

void Add(Region& region, const ScreenRect& rect) {
  if (IsEmpty(rect)) return;
  // Adding {5, 0, 15, 10} to a region of {0, 0, 10, 10} appends {10, 0, 15, 10}; a rectangle
  // already covered appends nothing.
  Region pieces{rect};
  Subtract(pieces, region);
  region.insert(region.end(), pieces.begin(), pieces.end());
}

void Add(Region& region, const Region& more) {
  for (const ScreenRect& rect : more) Add(region, rect);
}

Region Offset(const Region& region, int dx, int dy) {
  Region result;
  for (const ScreenRect& rect : region) result.push_back(Offset(rect, dx, dy));
  return result;
}

ScreenRect Bounds(const Region& region) {
  if (region.empty()) return {};
  // Starting from a real part, not from zeros, keeps the origin from being drawn into the box.
  ScreenRect bounds = region.front();
  for (const ScreenRect& rect : region) {
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
  }
  return bounds;
}

}  // namespace platform::region
