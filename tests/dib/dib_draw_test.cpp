// DrawDIB, StretchDIB, DrawDDB and StretchDDB: what they draw and what they leave the DC.
#include "dib/dib.h"
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::ScreenPixel;

// A 3 x 2 picture whose pixel (x, y) is 0x00XXYY01 in hexadecimal digits of x and y.
uint32_t Color(int x, int y) { return static_cast<uint32_t>(x << 16 | y << 8 | 1); }

// Each test draws the same small picture on a fresh 16 x 12 screen, then looks at the pixels and
// at the state the DC is left in.
class DibDrawTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::CreateScreen(16, 12);
    dc_ = platform::CreateScreenDC(0, 0, {{0, 0, 16, 12}});
    hDIB_ = testing_support::PackedDibBlock(testing_support::PackedDib({3, 2, 24, {}}, Color));
    // One entry is enough: the picture has 24 bits per pixel and does not look its colours up in a
    // palette. The tests only watch which palette the DC has selected.
    const LOGPALETTE logical{0x300, 1, {{1, 2, 3, 0}}};
    hPal_ = CreatePalette(&logical);
  }
  void TearDown() override {
    DeleteObject(hPal_);
    GlobalFree(hDIB_);
    DeleteDC(dc_);
    PlatformTest::TearDown();
  }
  // Every screen pixel: the picture magnified `scale` times at (x0, y0), black elsewhere.
  void expect_picture_at(int x0, int y0, int scale) {
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        const int sx = (x - x0) / scale, sy = (y - y0) / scale;
        // The comparisons with x0 and y0 are needed because integer division truncates towards
        // zero: with x0 = 2 and scale 2, x = 1 gives sx = 0 and would pass for the first column.
        // No picture pixel is black, as Color always sets the lowest bit.
        const bool inside = x >= x0 && y >= y0 && sx < 3 && sy < 2;
        ASSERT_EQ(ScreenPixel(x, y), inside ? Color(sx, sy) : 0u) << x << ", " << y;
      }
  }
  HDC dc_ = 0;
  HGLOBAL hDIB_ = 0;
  HPALETTE hPal_ = 0;
};

TEST_F(DibDrawTest, DrawDIBDrawsOneToOneAndGivesTheDCItsPaletteBack) {
  const HPALETTE before = platform::SelectedPalette(dc_);
  EXPECT_TRUE(DrawDIB(dc_, hDIB_, hPal_, 4, 5));
  expect_picture_at(4, 5, 1);
  EXPECT_EQ(platform::SelectedPalette(dc_), before);
  EXPECT_EQ(platform::GlobalLockCount(hDIB_), 0);
}

TEST_F(DibDrawTest, DrawDIBWithoutPaletteLeavesTheDCsPaletteAlone) {
  SelectPalette(dc_, hPal_, FALSE);
  EXPECT_TRUE(DrawDIB(dc_, hDIB_, 0, -1, -1));
  EXPECT_EQ(platform::SelectedPalette(dc_), hPal_);
  // Drawn at (-1, -1), the picture loses its first row and column, so the screen's corner shows
  // pixel (1, 1).
  EXPECT_EQ(ScreenPixel(0, 0), Color(1, 1));
  // TearDown deletes hPal_, and a palette should not be deleted while a DC has it selected.
  SelectPalette(dc_, GetStockObject(DEFAULT_PALETTE), FALSE);
}

TEST_F(DibDrawTest, StretchDIBMagnifiesAndLeavesColorOnColor) {
  // 6 x 4 is the 3 x 2 picture doubled, hence the scale of 2 below.
  EXPECT_TRUE(StretchDIB(dc_, hDIB_, hPal_, 2, 1, 6, 4));
  expect_picture_at(2, 1, 2);
  EXPECT_EQ(GetStretchBltMode(dc_), COLORONCOLOR);
  EXPECT_EQ(platform::SelectedPalette(dc_), GetStockObject(DEFAULT_PALETTE));
}

TEST_F(DibDrawTest, MissingImagesAreReported) {
  EXPECT_FALSE(DrawDIB(dc_, 0, hPal_, 0, 0));
  EXPECT_FALSE(StretchDIB(dc_, 0, hPal_, 0, 0, 1, 1));
  EXPECT_FALSE(DrawDDB(dc_, 0, hPal_, 0, 0));
  EXPECT_FALSE(StretchDDB(dc_, 0, hPal_, 0, 0, 1, 1));
  const HGLOBAL hShort = GlobalAlloc(GHND, 20);  // too small for a header
  EXPECT_FALSE(DrawDIB(dc_, hShort, 0, 0, 0));
  GlobalFree(hShort);
  // The order follows the calls. StretchDDB reports a missing bitmap with a different text than
  // DrawDDB, and a block too short for a header counts as no DIB to draw.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoDIBToDraw, dib_text::kNoDIBToDraw,
                                                   dib_text::kNoDDBToDraw, dib_text::kNoDDB, dib_text::kNoDIBToDraw}));
}

TEST_F(DibDrawTest, DrawDDBCopiesTheBitmapWhichStaysTheCallers) {
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB_));
  // A 24-bit DIB has no colour table here, so the pixels begin directly behind the header, at lpBI
  // + 1.
  const HBITMAP hDDB =
      CreateDIBitmap(dc_, lpBI, CBM_INIT, lpBI + 1, reinterpret_cast<const BITMAPINFO*>(lpBI), DIB_RGB_COLORS);
  GlobalUnlock(hDIB_);
  ASSERT_NE(hDDB, 0);
  EXPECT_TRUE(DrawDDB(dc_, hDDB, hPal_, 7, 3));
  expect_picture_at(7, 3, 1);
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::dc), 1u) << "the memory DC is gone";
  EXPECT_EQ(platform::SelectedPalette(dc_), GetStockObject(DEFAULT_PALETTE));
  // A new screen clears the first picture. It reached x = 9, one column beyond the 9 x 6 area
  // drawn next, and every pixel outside that area is expected to be black.
  platform::CreateScreen(16, 12);
  EXPECT_TRUE(StretchDDB(dc_, hDDB, 0, 0, 0, 9, 6));
  expect_picture_at(0, 0, 3);
  EXPECT_EQ(GetStretchBltMode(dc_), COLORONCOLOR);
  // Succeeds only if neither drawing function has deleted the bitmap.
  EXPECT_TRUE(DeleteObject(hDDB));
}

}  // namespace
