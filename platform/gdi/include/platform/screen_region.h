// Areas of the screen as lists of disjoint rectangles: what a window shows, what needs
// painting, what a change uncovered, what a screen DC may draw on.
#pragma once

#include <vector>

#include "platform/screen.h"

namespace platform::region {

using Region = std::vector<ScreenRect>;

bool IsEmpty(const ScreenRect& rect);
ScreenRect Intersection(const ScreenRect& first, const ScreenRect& second);
ScreenRect Offset(const ScreenRect& rect, int dx, int dy);

Region Intersection(const Region& region, const ScreenRect& rect);
Region Intersection(const Region& first, const Region& second);
void Subtract(Region& region, const ScreenRect& rect);
void Subtract(Region& region, const Region& taken);
// Adds what `rect` covers beyond the region, keeping the rectangles disjoint.
void Add(Region& region, const ScreenRect& rect);
void Add(Region& region, const Region& more);
Region Offset(const Region& region, int dx, int dy);
// The smallest rectangle around the region; all zero for an empty one.
ScreenRect Bounds(const Region& region);

}  // namespace platform::region
