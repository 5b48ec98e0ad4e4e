// FillRect and InvertRect on memory DCs of every depth, with the mapping modes.
#include "tests/gdi/memory_dc_fixture.h"

namespace {

// Runs every fill test once for each bitmap depth that the instantiation at the end lists. SetUp
// makes the base fixture ready and then selects a fresh 8 x 6 bitmap of that depth into dc_; the
// tests draw there and picture() turns the pixels into text. Only black and white are drawn, which
// a 1-bit bitmap can hold as well, so one expected string serves all depths.
class FillTest : public testing_support::MemoryDCTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MemoryDCTest::SetUp();
    make_dc(static_cast<UINT>(GetParam()));
  }
};

TEST_P(FillTest, CoversLeftAndTopAndStopsBeforeRightAndBottom) {
  const RECT rect{1, 2, 4, 5};
  EXPECT_EQ(FillRect(dc_, &rect, GetStockObject(WHITE_BRUSH)), 1);
  EXPECT_EQ(picture(), "........|........|.###....|.###....|.###....|........");
}

TEST_P(FillTest, EmptyAndInvertedRectanglesCoverNothing) {
  // No width, no height, right before left, bottom before top: the edges are not swapped into
  // order.
  const RECT rects[] = {{3, 3, 3, 5}, {3, 3, 5, 3}, {5, 1, 2, 4}, {1, 4, 4, 1}};
  for (const RECT& rect : rects) FillRect(dc_, &rect, GetStockObject(WHITE_BRUSH));
  for (const RECT& rect : rects) InvertRect(dc_, &rect);
  EXPECT_EQ(picture(), "........|........|........|........|........|........");
}

TEST_P(FillTest, ClipsToTheBitmapAndInvertsWithinIt) {
  const RECT all{-5, -5, 100, 100};
  FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
  // Clipped, this leaves columns 6 and 7 of rows 0 and 1.
  const RECT corner{6, -3, 12, 2};
  InvertRect(dc_, &corner);
  EXPECT_EQ(picture(), "######..|######..|########|########|########|########");
  InvertRect(dc_, &corner);
  EXPECT_EQ(picture().substr(0, 8), "########");
}

TEST_P(FillTest, MapsLogicalToDeviceCoordinates) {
  // Each logical unit two pixels wide and one high, logical (10, 10) at pixel (2, 1).
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowOrg(dc_, 10, 10);
  SetWindowExt(dc_, 1, 1);
  SetViewportOrg(dc_, 2, 1);
  SetViewportExt(dc_, 2, 1);
  // x maps to (10 - 10) * 2 + 2 = 2 up to (12 - 10) * 2 + 2 = 6, y to 1 up to 3.
  const RECT rect{10, 10, 12, 12};
  FillRect(dc_, &rect, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(picture(), "........|..####..|..####..|........|........|........");
  // MM_TEXT keeps the origins but ignores the extents.
  SetMapMode(dc_, MM_TEXT);
  const RECT again{10, 13, 11, 14};
  FillRect(dc_, &again, GetStockObject(WHITE_BRUSH));
  // A row takes 9 characters with its '|', so row 4, from 13 - 10 + 1, starts at 36.
  EXPECT_EQ(picture().substr(36, 8), "..#.....");
}

TEST_P(FillTest, HollowAndMissingBrushesPaintNothing) {
  const RECT rect{0, 0, 8, 6};
  // A null brush counts as success although no pixel changes; a zero brush or DC is a failure.
  EXPECT_EQ(FillRect(dc_, &rect, GetStockObject(NULL_BRUSH)), 1);
  EXPECT_EQ(FillRect(dc_, &rect, 0), 0);
  EXPECT_EQ(FillRect(0, &rect, GetStockObject(WHITE_BRUSH)), 0);
  EXPECT_EQ(picture(), "........|........|........|........|........|........");
}

INSTANTIATE_TEST_SUITE_P(Depths, FillTest, testing::Values(1, 4, 8, 24),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

}  // namespace
