// Screen regions: disjoint rectangles under subtraction, union and intersection.
#include <gtest/gtest.h>

#include "platform/screen_region.h"

namespace {

using platform::ScreenRect;
using platform::region::Region;

// Adds up the rectangles one by one, so pixels in two of them would count twice. The sum is the
// true area only when Disjoint holds too, which is why the tests check both. The width is widened
// to 64 bits before the multiplication.
int64_t Area(const Region& region) {
  int64_t area = 0;
  for (const ScreenRect& rect : region) area += int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
  return area;
}

// Compares each pair once by starting j after i. A region of no or one rectangle is disjoint.
bool Disjoint(const Region& region) {
  for (std::size_t i = 0; i < region.size(); ++i)
    for (std::size_t j = i + 1; j < region.size(); ++j)
      if (!platform::region::IsEmpty(platform::region::Intersection(region[i], region[j]))) return false;
  return true;
}

// Left and top belong to a rectangle, right and bottom do not: {0, 0, 100, 100} covers (99, 99)
// but not (100, 99).
bool Covers(const Region& region, int x, int y) {
  for (const ScreenRect& rect : region)
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return true;
  return false;
}

// Each cut is taken from a fresh square of 100 by 100. The cut {-10, -10, 50, 200} reaches beyond
// the square, so just 50 * 100 = 5000 of it counts.
TEST(ScreenRegionTest, SubtractingLeavesWhatTheCutDoesNotCover) {
  const struct {
    ScreenRect cut;
    int64_t area_left;
  } cases[] = {
      {{40, 40, 60, 60}, 10000 - 400},      // a hole in the middle
      {{-10, -10, 50, 200}, 10000 - 5000},  // the left half
      {{200, 200, 300, 300}, 10000},        // outside
      {{0, 0, 100, 100}, 0},                // all of it
      {{50, 50, 50, 90}, 10000},            // empty
  };
  for (const auto& c : cases) {
    Region region{{0, 0, 100, 100}};
    platform::region::Subtract(region, c.cut);
    EXPECT_EQ(Area(region), c.area_left);
    EXPECT_TRUE(Disjoint(region));
    // Where something was removed, the cut's top left corner, moved into the square, must be
    // uncovered. For the cut from (-10, -10) that is (0, 0).
    if (c.area_left < 10000) {
      EXPECT_FALSE(Covers(region, std::max(c.cut.left, 0), std::max(c.cut.top, 0)));
    }
  }
}

TEST(ScreenRegionTest, AddingKeepsTheRectanglesDisjoint) {
  Region region;
  platform::region::Add(region, ScreenRect{0, 0, 100, 100});
  platform::region::Add(region, ScreenRect{50, 50, 150, 150});
  platform::region::Add(region, ScreenRect{10, 10, 20, 20});  // already inside
  platform::region::Add(region, ScreenRect{5, 5, 5, 50});     // empty
  // The two squares share 50 * 50 = 2500, counted once, which leaves 17500. The inner and the
  // empty rectangle add nothing.
  EXPECT_EQ(Area(region), 10000 + 10000 - 2500);
  EXPECT_TRUE(Disjoint(region));
  const ScreenRect bounds = platform::region::Bounds(region);
  EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
            (std::vector<int>{0, 0, 150, 150}));
  const Region common = platform::region::Intersection(region, Region{{90, 0, 200, 60}});
  // The band from x = 90 and y = 0 to 60 meets the first square in 10 * 60, and the second adds
  // columns 100 to 149 of rows 50 to 59, 1100 in all.
  EXPECT_EQ(Area(common), 10 * 60 + 50 * 10);
  // Moved right by 5, (149, 55) is the former (144, 55), which lies in that second part.
  EXPECT_TRUE(Covers(platform::region::Offset(common, 5, 0), 149, 55));
  EXPECT_EQ(Area(platform::region::Intersection(region, Region{})), 0);
}

}  // namespace
