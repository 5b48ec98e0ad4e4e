// Polygon's fill against a reference rasteriser written here, for both fill modes, and the
// fill meeting the outline: a pixel is filled when its centre lies inside the polygon by the
// fill mode or on one of its edges, the points being pixel centres.
#include <string>
#include <vector>

#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {
namespace {

// Draws polygons into a 40 x 40 memory bitmap and compares them with a slow reference that decides
// pixel by pixel. Draw clears the bitmap and paints one shape; Rows then reads the bitmap back as
// text, while Reference writes text of the same form from the geometry alone. Both use '#' for
// filled and '.' for paper, so with a null pen the two can be compared directly. With a real pen
// the outline covers part of the fill, and the test checks for gaps instead.
constexpr INT kSide = 40;
// The three colours must stay distinct, as Rows tells fill, pen and paper apart by colour alone.
constexpr COLORREF kFill = RGB(255, 0, 0), kPen = RGB(0, 0, 255), kPaper = RGB(255, 255, 255);

// The reference: is the integer point p inside the polygon, or on its boundary?
bool OnSegment(POINT a, POINT b, INT x, INT y) {
  // A zero cross product puts the point on the line through a and b, and the bounds then keep it
  // between the two ends. If a equals b the product is zero everywhere, and the bounds admit that
  // one point only, which is how the single-point shape gets its pixel.
  const long cross = static_cast<long>(b.x - a.x) * (y - a.y) - static_cast<long>(b.y - a.y) * (x - a.x);
  return cross == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
         y <= std::max(a.y, b.y);
}

// Which side of a -> b the point lies: > 0 left, < 0 right.
long Side(POINT a, POINT b, INT x, INT y) {
  // With y growing downwards, the edge (0, 0) to (0, 10) gives the point (-5, 5) the value 0 * 5 -
  // (-5) * 10 = 50. Positive thus means a smaller x than a downward edge, and a greater x than an
  // upward one.
  return static_cast<long>(b.x - a.x) * (y - a.y) - static_cast<long>(x - a.x) * (b.y - a.y);
}

// Counts the edges that cross row y to the right of the point. Winding adds 1 for a downward edge
// and takes 1 away for an upward one; crossings ignores the direction. Where the two loops of the
// test shape overlap, at (14, 14), both counts are 2: inside by winding, outside by alternate.
bool InsideByRule(const std::vector<POINT>& polygon, INT mode, INT x, INT y) {
  int crossings = 0, winding = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const POINT a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    // One end of the edge is included and the other is not, so a vertex lying on the row isn't
    // counted twice and a horizontal edge isn't counted at all.
    if (a.y <= y && b.y > y && Side(a, b, x, y) > 0) ++winding;
    if (a.y > y && b.y <= y && Side(a, b, x, y) < 0) --winding;
    if ((a.y > y) != (b.y > y) && Side(a, b, x, y) * (b.y > a.y ? 1 : -1) > 0) ++crossings;
  }
  return mode == WINDING ? winding != 0 : crossings % 2 == 1;
}

bool ReferenceInside(const std::vector<POINT>& polygon, INT mode, INT x, INT y) {
  // The boundary is checked first, because the crossing count alone would take the points of some
  // edges and leave out those of others. Edge points are inside in both modes.
  for (std::size_t i = 0; i < polygon.size(); ++i)
    if (OnSegment(polygon[i], polygon[(i + 1) % polygon.size()], x, y)) return true;
  return InsideByRule(polygon, mode, x, y);
}

struct Shape {
  const char* name;
  std::vector<POINT> points;
};

// Tests pick shapes by position, 8 for the star and 0, 1, 2, 3 and 6 for the convex ones, so a new
// shape belongs at the end of the list.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes{
      {"up arrow", {{7, 1}, {3, 5}, {11, 5}}},
      {"down arrow", {{7, 13}, {3, 9}, {11, 9}}},
      {"slanted triangle", {{2, 3}, {37, 11}, {9, 30}}},
      {"thin sliver", {{1, 1}, {38, 4}, {2, 3}}},
      {"chevron (concave)", {{2, 2}, {20, 12}, {38, 2}, {20, 36}}},
      {"staircase with flat edges", {{3, 3}, {12, 3}, {12, 10}, {22, 10}, {22, 20}, {5, 20}}},
      {"square, clockwise", {{4, 4}, {30, 4}, {30, 30}, {4, 30}}},
      {"square, anticlockwise", {{4, 4}, {4, 30}, {30, 30}, {30, 4}}},
      {"five-pointed star", {{20, 1}, {31, 36}, {2, 13}, {38, 13}, {9, 36}}},
      {"two loops the same way", {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}, {10, 10}, {36, 10}, {36, 36}, {10, 36}}},
      {"past the edges", {{-10, 5}, {50, -3}, {20, 60}}},
      {"a single point", {{9, 9}, {9, 9}, {9, 9}}},
      {"a horizontal line", {{3, 7}, {25, 7}}},
  };
  return shapes;
}

class PolygonFillTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(kSide, kSide, 1, 24, nullptr);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    fill_ = CreateSolidBrush(kFill);
    pen_ = CreatePen(PS_SOLID, 1, kPen);
    old_brush_ = SelectObject(dc_, fill_);
  }
  void TearDown() override {
    // The fixture's brush, pen and bitmap are deselected before they are deleted. The stock black
    // pen stands in for the earlier one, since Draw doesn't keep the pen it replaces.
    SelectObject(dc_, old_brush_);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, old_bitmap_);
    DeleteObject(fill_);
    DeleteObject(pen_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    PlatformTest::TearDown();
  }
  void Draw(const Shape& shape, INT mode, HGDIOBJ pen) {
    const RECT all{0, 0, kSide, kSide};
    const HBRUSH paper = CreateSolidBrush(kPaper);
    // Covers the whole bitmap, so nothing of a previously drawn shape remains.
    FillRect(dc_, &all, paper);
    DeleteObject(paper);
    SelectObject(dc_, pen);
    // The call returns the previous mode, which is not zero; zero means that the mode was refused.
    EXPECT_EQ(SetPolyFillMode(dc_, mode) != 0, true);
    EXPECT_TRUE(Polygon(dc_, shape.points.data(), static_cast<INT>(shape.points.size())));
  }
  // The bitmap as rows of '#' (fill), 'o' (pen), '.' (paper), '?' (else).
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (INT y = 0; y < kSide; ++y) {
      std::string row;
      for (INT x = 0; x < kSide; ++x) {
        const COLORREF c = GetPixel(dc_, x, y);
        // Reference has no '?', so a pixel of an unexpected colour makes the comparison fail.
        row += c == kFill ? '#' : c == kPen ? 'o' : c == kPaper ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  static std::vector<std::string> Reference(const Shape& shape, INT mode) {
    std::vector<std::string> rows;
    for (INT y = 0; y < kSide; ++y) {
      std::string row;
      for (INT x = 0; x < kSide; ++x) row += ReferenceInside(shape.points, mode, x, y) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HBRUSH fill_ = 0;
  HPEN pen_ = 0;
  HGDIOBJ old_bitmap_ = 0, old_brush_ = 0;
};

TEST_F(PolygonFillTest, TheFillCoversThePixelsTheReferenceFindsInsideForBothModes) {
  for (const INT mode : {ALTERNATE, WINDING})
    for (const Shape& shape : Shapes()) {
      Draw(shape, mode, GetStockObject(NULL_PEN));
      EXPECT_EQ(Rows(), Reference(shape, mode)) << shape.name << (mode == WINDING ? ", winding" : ", alternate");
    }
}

TEST_F(PolygonFillTest, TheModesDifferOnlyWhereEdgesWindTwice) {
  const Shape& star = Shapes()[8];
  Draw(star, ALTERNATE, GetStockObject(NULL_PEN));
  // Kept as a copy, because the next Draw paints over the bitmap.
  const auto alternate = Rows();
  Draw(star, WINDING, GetStockObject(NULL_PEN));
  EXPECT_NE(Rows(), alternate) << "the star's centre is filled by winding alone";
  // At (20, 20) two downward edges lie to the right: 2 crossings are even, so alternate leaves
  // paper, while a winding of 2 is not zero and fills.
  EXPECT_EQ(alternate[20][20], '.');
  EXPECT_EQ(Rows()[20][20], '#');
}

// With a pen, no row of a convex shape has paper between its outline and its fill, and
// the fill stays within the outline: the painted pixels of each row are one run.
TEST_F(PolygonFillTest, TheOutlineAndTheFillMeetWithoutAGap) {
  // Only convex shapes qualify, since a row through a concave one can rightly show paper between
  // two painted parts.
  for (const std::size_t convex : {0u, 1u, 2u, 3u, 6u}) {
    const Shape& shape = Shapes()[convex];
    Draw(shape, ALTERNATE, pen_);
    const auto rows = Rows();
    const auto inside = Reference(shape, ALTERNATE);
    for (INT y = 0; y < kSide; ++y) {
      const std::string& row = rows[static_cast<std::size_t>(y)];
      const auto first = row.find_first_not_of('.');
      if (first == std::string::npos) continue;
      const auto last = row.find_last_not_of('.');
      EXPECT_EQ(row.substr(first, last - first + 1).find('.'), std::string::npos)
          << shape.name << ", row " << y << ": " << row;
      // A pixel inside may be painted by the fill or by the pen; only bare paper there is an
      // error.
      for (std::size_t x = 0; x < row.size(); ++x)
        EXPECT_FALSE(inside[static_cast<std::size_t>(y)][x] == '#' && row[x] == '.')
            << shape.name << ": inside, yet unpainted at " << x << ", " << y;
    }
  }
}

TEST_F(PolygonFillTest, TheFillModeIsKeptPerDCAndAnUnknownOneRefused) {
  EXPECT_EQ(GetPolyFillMode(dc_), ALTERNATE);
  EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
  EXPECT_EQ(SetPolyFillMode(dc_, 3), 0);
  EXPECT_EQ(GetPolyFillMode(dc_), WINDING);
  // The fill mode belongs to the state that SaveDC stores, so RestoreDC brings WINDING back over
  // the ALTERNATE set in between.
  const INT saved = SaveDC(dc_);
  SetPolyFillMode(dc_, ALTERNATE);
  RestoreDC(dc_, saved);
  EXPECT_EQ(GetPolyFillMode(dc_), WINDING);
  EXPECT_EQ(SetPolyFillMode(0, WINDING), 0);
}

}  // namespace
}  // namespace testing_support
