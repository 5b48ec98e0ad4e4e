// Lines, polygons and rectangles, with pens, brushes and the anisotropic mapping mode.
#include "tests/gdi/memory_dc_fixture.h"

namespace {

class ShapesTest : public testing_support::MemoryDCTest {
 protected:
  void SetUp() override {
    MemoryDCTest::SetUp();
    // The bitmap of this DC is 8 x 6 pixels, which picture() gives as six rows joined by '|'. Here
    // '.' is the untouched black, '#' white and 'r' red.
    make_dc(24);
  }
};

TEST_F(ShapesTest, LinesLeaveOutTheirLastPixel) {
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  EXPECT_EQ(MoveTo(dc_, 0, 0), 0u);
  // This line sets (0, 0) to (3, 3). The next starts at (4, 4), where this one ended, and sets
  // that pixel along with (5, 4) and (6, 4), so a joint is drawn once and only the final end (7,
  // 4) stays open.
  EXPECT_TRUE(LineTo(dc_, 4, 4));
  EXPECT_TRUE(LineTo(dc_, 7, 4));
  // MoveTo returns the former position, x in the low word and y in the high one. It is (7, 4), the
  // end of the last line, even though that pixel was not drawn.
  EXPECT_EQ(MoveTo(dc_, 7, 0), MAKELONG(7, 4));
  EXPECT_EQ(picture(), "#.......|.#......|..#.....|...#....|....###.|........");
  SelectObject(dc_, GetStockObject(NULL_PEN));
  LineTo(dc_, 7, 5);
  EXPECT_EQ(picture(), "#.......|.#......|..#.....|...#....|....###.|........") << "a null pen draws nothing";
  SelectObject(dc_, GetStockObject(BLACK_PEN));
}

TEST_F(ShapesTest, PolygonFillsWithTheBrushAndOutlinesWithThePen) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc_, red);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  const POINT triangle[] = {{1, 0}, {7, 0}, {4, 3}};
  // Three points give three edges, since the polygon closes itself from (4, 3) back to (1, 0).
  // Each corner is also the start of an edge, so (7, 0) is drawn here.
  EXPECT_TRUE(Polygon(dc_, triangle, 3));
  EXPECT_EQ(picture(), ".#######|..#rrr#.|...#r#..|....#...|........|........");
  EXPECT_FALSE(Polygon(dc_, triangle, 1));
  // The stock brush goes back into the DC first, because a brush must not be deleted while it is
  // selected.
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST_F(ShapesTest, RectangleFillsInsideItsOutline) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc_, red);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  // Right and bottom are exclusive: the outline runs through columns 1 to 5 and rows 1 to 4, which
  // leaves columns 2 to 4 of rows 2 and 3 for the brush.
  EXPECT_TRUE(Rectangle(dc_, 1, 1, 6, 5));
  EXPECT_EQ(picture(), "........|.#####..|.#rrr#..|.#rrr#..|.#####..|........");
  EXPECT_TRUE(Rectangle(dc_, 7, 0, 8, 1));
  EXPECT_EQ(picture().substr(0, 8), ".......#") << "a rectangle of one pixel is all edge";
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST_F(ShapesTest, AnisotropicMappingScalesAFixedGridOntoTheDC) {
  // A 15 x 15 logical grid on the 8 x 6 bitmap: the middle line runs across the width.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetViewportOrg(dc_, 0, 0);
  // The extents count only in a mapping mode that can be scaled, so the mode is set before them.
  SetViewportExt(dc_, 8, 6);
  SetWindowOrg(dc_, 0, 0);
  SetWindowExt(dc_, 15, 15);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  MoveTo(dc_, 0, 7);
  // Logical y 7 becomes 7 * 6 / 15 = 2.8, which rounds to row 3. Logical x 15 becomes 8, one past
  // the last column, and as the end pixel is left out the line fills columns 0 to 7.
  LineTo(dc_, 15, 7);
  EXPECT_EQ(picture(), "........|........|........|########|........|........");
  EXPECT_EQ(GetMapMode(dc_), MM_ANISOTROPIC);
  EXPECT_EQ(SetWindowExt(dc_, 0, 5), 0u) << "an extent of 0 is refused";
  SelectObject(dc_, GetStockObject(BLACK_PEN));
}

}  // namespace
