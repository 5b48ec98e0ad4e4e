// Lines, polygons and rectangles, with pens, brushes and the anisotropic mapping mode.
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

class ShapesTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(8, 6, 1, 24, nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    PlatformTest::TearDown();
  }
  std::string picture() {
    const INT saved = SaveDC(dc_);
    SetMapMode(dc_, MM_TEXT);
    SetWindowOrg(dc_, 0, 0);
    SetViewportOrg(dc_, 0, 0);
    std::string rows;
    for (INT y = 0; y < 6; ++y) {
      if (y > 0) rows += '|';
      for (INT x = 0; x < 8; ++x) {
        const COLORREF c = GetPixel(dc_, x, y);
        rows += c == 0 ? '.' : c == RGB(255, 255, 255) ? '#' : c == RGB(255, 0, 0) ? 'r' : '?';
      }
    }
    RestoreDC(dc_, saved);
    return rows;
  }
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(ShapesTest, LinesLeaveOutTheirLastPixel) {
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  EXPECT_EQ(MoveTo(dc_, 0, 0), 0u);
  EXPECT_TRUE(LineTo(dc_, 4, 4));
  EXPECT_TRUE(LineTo(dc_, 7, 4));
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
  EXPECT_TRUE(Polygon(dc_, triangle, 3));
  EXPECT_EQ(picture(), ".#######|..#rrr#.|...#r#..|....#...|........|........");
  EXPECT_FALSE(Polygon(dc_, triangle, 1));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(red);
}

TEST_F(ShapesTest, RectangleFillsInsideItsOutline) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc_, red);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  EXPECT_TRUE(Rectangle(dc_, 1, 1, 6, 5));
  EXPECT_EQ(picture(), "........|.#####..|.#rrr#..|.#rrr#..|.#####..|........");
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(red);
}

TEST_F(ShapesTest, AnisotropicMappingScalesAFixedGridOntoTheDC) {
  // A 15 x 15 logical grid on the 8 x 6 bitmap: the middle line runs across the width.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetViewportOrg(dc_, 0, 0);
  SetViewportExt(dc_, 8, 6);
  SetWindowOrg(dc_, 0, 0);
  SetWindowExt(dc_, 15, 15);
  SelectObject(dc_, GetStockObject(WHITE_PEN));
  MoveTo(dc_, 0, 7);
  LineTo(dc_, 15, 7);
  EXPECT_EQ(picture(), "........|........|........|########|........|........");
  EXPECT_EQ(GetMapMode(dc_), MM_ANISOTROPIC);
  EXPECT_EQ(SetWindowExt(dc_, 0, 5), 0u) << "an extent of 0 is refused";
  SelectObject(dc_, GetStockObject(BLACK_PEN));
}

}  // namespace
