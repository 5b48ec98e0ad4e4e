// GDI on the 16-colour VGA display: the screen and its bitmaps hold the sixteen colours'
// indices; pens and text take the nearest pure colour, brushes of other colours are
// dithered, DIBs are drawn by nearest colour, and palettes change no hardware colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gdi/ordered_dither.h"
#include "gdi/vga_colors.h"
#include "platform/display_mode.h"
#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using platform::gdi::NearestVgaColor;
using platform::gdi::Rgb;
using platform::gdi::VgaRgb;
using testing_support::ScreenPixel;

// The DIB test below packs x * 4 and y * 5 into colour bytes, and this size keeps both in range:
// 63 * 4 = 252 and 47 * 5 = 235. A larger screen would let one channel spill into the next.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr COLORREF kSteelBlue = RGB(0x3A, 0x6E, 0xA5);  // no VGA colour: between dark cyan and others

// The VGA colour nearest to `color`, as a COLORREF.
COLORREF Nearest(COLORREF color) {
  // A COLORREF keeps red in its low byte, while the VGA helpers take 0xRRGGBB, so the colour is
  // converted on the way in and again on the way out. Steel blue goes in as 0x3A6EA5 and leaves as
  // RGB(0, 128, 128).
  return platform::gdi::ToColorRef(VgaRgb(NearestVgaColor(platform::gdi::ToRgb(color))));
}

class Vga16Display : public testing_support::PlatformTest {
 protected:
  // The order matters: the display mode is chosen before the screen is made, and the DC is taken
  // from that screen. A failed ASSERT leaves early and gtest then skips the test body, but
  // TearDown still runs.
  void SetUp() override {
    PlatformTest::SetUp();
    const platform::DisplayMode* vga16 = platform::FindDisplayMode("vga16");
    ASSERT_NE(vga16, nullptr);
    ASSERT_TRUE(platform::SetDisplayMode(*vga16));
    platform::CreateScreen(kWidth, kHeight);
    dc_ = platform::CreateScreenDC(0, 0, {{0, 0, kWidth, kHeight}});
  }
  void TearDown() override {
    // The DC goes before the base class takes down the environment it was created in.
    DeleteDC(dc_);
    PlatformTest::TearDown();
  }

  // Every pixel the host would show is a VGA colour.
  static bool ShowsOnlyVgaColours() {
    // The host's view holds full colours, not the four-bit indices, so a dithered area passes as
    // long as its separate pixels are among the sixteen.
    const uint32_t* shown = platform::ScreenPixels();
    for (int i = 0; i < kWidth * kHeight; ++i)
      if (!platform::gdi::IsVgaColor(shown[i])) return false;
    return true;
  }

  HDC dc_ = 0;
};

TEST_F(Vga16Display, ReportsItselfAsAVga) {
  const HDC memory = CreateCompatibleDC(dc_);
  // Four planes of one bit give 2^4 = 16 colours. SIZEPALETTE is 0 because this is not a palette
  // device, which the RC_PALETTE check confirms.
  const struct {
    INT index;
    INT value;
  } caps[] = {{BITSPIXEL, 1}, {PLANES, 4}, {NUMCOLORS, 16}, {SIZEPALETTE, 0}, {NUMRESERVED, 0}};
  // The memory DC has to describe the same device as the screen DC it was made from.
  for (const HDC dc : {dc_, memory}) {
    for (const auto& cap : caps) EXPECT_EQ(GetDeviceCaps(dc, cap.index), cap.value) << cap.index;
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0) << "no palette device";
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT, 0);
  }
  DeleteDC(memory);
}

TEST_F(Vga16Display, BrushesOfOtherColoursAreDitheredFromTheScreensOrigin) {
  // A DC whose origin is not on the pattern's grid: the pattern still lies on the screen's.
  const HDC window = platform::CreateScreenDC(3, 5, {{3, 5, kWidth, kHeight}});
  const HBRUSH brush = CreateSolidBrush(kSteelBlue);
  const RECT all{0, 0, kWidth, kHeight};
  // The rectangle is in the window's coordinates, so filling starts at screen pixel (3, 5), and
  // the part beyond the right and bottom edges is clipped.
  FillRect(window, &all, brush);
  const platform::gdi::BrushPattern pattern = platform::gdi::VgaBrushPattern(platform::gdi::ToRgb(kSteelBlue));
  double sum[3] = {0, 0, 0};
  // This 8 by 8 block lies wholly inside the window. Pattern and screen are read at the same
  // screen coordinates; a pattern anchored at the window's corner would show its cell (5, 3) at
  // pixel (8, 8) and fail.
  for (int y = 8; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) {
      const uint32_t rgb = ScreenPixel(x, y);
      ASSERT_EQ(rgb, VgaRgb(pattern.at(x, y))) << x << "," << y;
      // Shifts of 16, 8 and 0 pick red, green and blue in turn.
      for (int c = 0; c < 3; ++c) sum[c] += rgb >> (16 - 8 * c) & 0xFF;
    }
  }
  // The dither is judged by its average over the 64 pixels: for red, 0x3A is 58, so the sum must
  // lie between 54 * 64 = 3456 and 62 * 64 = 3968.
  EXPECT_NEAR(sum[0] / 64, 0x3A, 4);
  EXPECT_NEAR(sum[1] / 64, 0x6E, 4);
  EXPECT_NEAR(sum[2] / 64, 0xA5, 4);
  EXPECT_EQ(ScreenPixel(2, 20), 0u) << "left of the window, untouched";
  EXPECT_TRUE(ShowsOnlyVgaColours());
  // A brush of a VGA colour, and the stock ones that are, paint solid.
  for (const INT stock : {LTGRAY_BRUSH, GRAY_BRUSH, WHITE_BRUSH}) {
    FillRect(window, &all, GetStockObject(stock));
    // The expected colour is read from the stock brush itself, so the test repeats no colour
    // values.
    LOGBRUSH logical{};
    GetObject(GetStockObject(stock), sizeof(logical), &logical);
    // Sampling starts at the window's corner but reads through dc_, whose coordinates are the
    // screen's. Steps of 5 and 7 share no factor with 8, so the samples fall on varied cells of an
    // 8 by 8 pattern and would expose a dither.
    for (int y = 5; y < kHeight; y += 7)
      for (int x = 3; x < kWidth; x += 5) ASSERT_EQ(GetPixel(dc_, x, y), logical.lbColor) << stock;
  }
  DeleteObject(brush);
  DeleteDC(window);
}

TEST_F(Vga16Display, RectanglesPolygonsAndPatBltDitherTheirBrushToo) {
  const HBRUSH brush = CreateSolidBrush(kSteelBlue);
  const HGDIOBJ old_brush = SelectObject(dc_, brush);
  // With no outline, the pen's colour cannot be mistaken for the brush's.
  const HGDIOBJ old_pen = SelectObject(dc_, GetStockObject(NULL_PEN));
  Rectangle(dc_, 0, 0, 16, 16);
  const POINT triangle[] = {{16, 0}, {47, 0}, {16, 31}};
  Polygon(dc_, triangle, 3);
  PatBlt(dc_, 48, 0, 16, 16, PATCOPY);
  const platform::gdi::BrushPattern pattern = platform::gdi::VgaBrushPattern(platform::gdi::ToRgb(kSteelBlue));
  // Two points for each shape, all clear of the edges, so the rules for edge pixels do not matter.
  // In the triangle a point is inside while (x - 16) + y is below 31: (21, 6) gives 11.
  for (const POINT p : {POINT{4, 4}, POINT{13, 10}, POINT{18, 2}, POINT{21, 6}, POINT{50, 3}, POINT{60, 12}})
    EXPECT_EQ(ScreenPixel(p.x, p.y), VgaRgb(pattern.at(p.x, p.y))) << p.x << "," << p.y;
  // Both objects are deselected before the brush is deleted, since GDI objects must not be deleted
  // while a DC holds them.
  SelectObject(dc_, old_brush);
  SelectObject(dc_, old_pen);
  DeleteObject(brush);
}

TEST_F(Vga16Display, PensTextAndSinglePixelsTakeTheNearestPureColour) {
  const HPEN pen = CreatePen(PS_SOLID, 1, kSteelBlue);
  const HGDIOBJ old_pen = SelectObject(dc_, pen);
  MoveTo(dc_, 0, 2);
  // LineTo leaves out its end point, so aiming at kWidth is what paints the last column, 63.
  LineTo(dc_, kWidth, 2);
  // The nearest is dark cyan, at a squared distance of 58² + 18² + 37² = 5057; dark grey, the
  // next, is at 70² + 18² + 37² = 6593.
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(GetPixel(dc_, x, 2), Nearest(kSteelBlue)) << x;
  SelectObject(dc_, old_pen);
  DeleteObject(pen);

  SetTextColor(dc_, RGB(250, 20, 30));  // nearest red
  SetBkColor(dc_, RGB(20, 100, 30));    // nearest dark green
  // Opaque mode makes TextOut fill the character cells with the background colour, which the
  // second count below depends on.
  SetBkMode(dc_, OPAQUE);
  TextOut(dc_, 0, 10, "Wg", 2);
  // Pixels are counted rather than compared by position, because the glyph shapes depend on the
  // font. The low thresholds leave room for that.
  int ink = 0, background = 0;
  for (int y = 10; y < kHeight; ++y) {
    for (int x = 0; x < 20; ++x) {
      const COLORREF seen = GetPixel(dc_, x, y);
      ink += seen == RGB(255, 0, 0);
      background += seen == RGB(0, 128, 0);
    }
  }
  EXPECT_GT(ink, 10) << "the letters in pure red";
  EXPECT_GT(background, 40) << "the cell's background in one pure colour, not dithered";

  // Yellow wins with 55² + 65² + 10² = 7350 over dark yellow with 72² + 62² + 10² = 9128. SetPixel
  // returns the colour stored, not the one asked for.
  EXPECT_EQ(SetPixel(dc_, 30, 30, RGB(200, 190, 10)), RGB(255, 255, 0)) << "the colour the pixel got";
  EXPECT_EQ(GetPixel(dc_, 30, 30), RGB(255, 255, 0));
  EXPECT_TRUE(ShowsOnlyVgaColours());
}

// A 24-bit DIB of many colours: each pixel drawn as its nearest VGA colour.
TEST_F(Vga16Display, DibsAreDrawnByNearestColour) {
  const auto colour = [](int x, int y) { return static_cast<uint32_t>((x * 4) << 16 | (y * 5) << 8 | (x * y % 256)); };
  for (const int depth : {24, 8}) {
    // The table stays empty at 24 bits. RGBQUAD lists blue first, so at 8 bits entry 1 is blue 1,
    // green 254, red 7; the cast wraps larger products, as 37 * 7 = 259 becomes 3.
    std::vector<RGBQUAD> table;
    if (depth == 8)
      for (int i = 0; i < 256; ++i)
        table.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0});
    const auto value = [&](int x, int y) {
      // A row uses 64 indices in sequence, so four rows run through all 256 table entries before
      // the values repeat.
      return depth == 24 ? colour(x, y) : static_cast<uint32_t>((x + 64 * y) % 256);
    };
    const std::vector<uint8_t> dib = testing_support::PackedDib({kWidth, kHeight, depth, table}, value);
    SetDIBitsToDevice(dc_, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, testing_support::BitsOf(dib),
                      testing_support::InfoOf(dib), DIB_RGB_COLORS);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The expected source colour is decoded from the DIB's own bytes, so one check serves both
        // depths.
        const Rgb source = testing_support::DibPixel(dib.data(), x, y);
        ASSERT_EQ(ScreenPixel(x, y), VgaRgb(NearestVgaColor(source))) << depth << ": " << x << "," << y;
      }
    }
  }
}

// Two pixels share a byte of the screen: an image that starts or ends in the middle of one,
// or is clipped there, leaves the other pixel of the byte as it was.
TEST_F(Vga16Display, AnImageAtOddPlacesLeavesTheOtherHalfOfEachByte) {
  std::vector<RGBQUAD> table;
  for (int i = 0; i < 256; ++i)
    table.push_back({static_cast<BYTE>(i * 3), static_cast<BYTE>(i * 5), static_cast<BYTE>(255 - i), 0});
  // The largest index is 4 * 17 + 2 * 29 + 1 = 127, inside the table.
  const auto value = [](int x, int y) { return static_cast<uint32_t>(x * 17 + y * 29 + 1); };
  const std::vector<uint8_t> dib = testing_support::PackedDib({5, 3, 8, table}, value);
  // The two clip rectangles leave out column 6 alone, which shares a screen byte with column 7.
  const HDC clipped = platform::CreateScreenDC(0, 0, {{0, 0, 6, kHeight}, {7, 0, kWidth, kHeight}});
  // From column 3, width 5 reaches column 7 and must draw it without touching 6. Width 4 ends at
  // the clipped column 6, so 7 must stay white.
  for (const int width : {5, 4}) {
    const RECT all{0, 0, kWidth, kHeight};
    // White is laid down anew for each width, so pixels of the wider image cannot pass for those
    // of the narrower one.
    FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    SetDIBitsToDevice(clipped, 3, 2, width, 3, 0, 0, 0, 3, testing_support::BitsOf(dib), testing_support::InfoOf(dib),
                      DIB_RGB_COLORS);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 10; ++x) {
        // Columns 3, 4, 5 and 7 are drawn at width 5, and 3, 4 and 5 at width 4, in rows 2 to 4.
        const bool drawn = y >= 2 && y < 5 && x >= 3 && x < 3 + width && x != 6;
        const Rgb wanted =
            drawn ? VgaRgb(NearestVgaColor(testing_support::DibPixel(dib.data(), x - 3, y - 2))) : 0xFFFFFF;
        ASSERT_EQ(ScreenPixel(x, y), wanted) << width << " wide: " << x << "," << y;
      }
    }
  }
  DeleteDC(clipped);
}

TEST_F(Vga16Display, BitmapsHoldTheIndicesAndARoundTripKeepsTheNearestColours) {
  const HBITMAP compatible = CreateCompatibleBitmap(dc_, 8, 8);
  BITMAP record{};
  ASSERT_EQ(GetObject(compatible, sizeof(record), &record), static_cast<INT>(sizeof(record)));
  // The product is tested because four bits may be reported as four planes of one bit or one plane
  // of four.
  EXPECT_EQ(record.bmPlanes * record.bmBitsPixel, 4) << "a pixel is four bits, as the screen's";
  DeleteObject(compatible);

  const auto colour = [](int x, int y) {
    return static_cast<uint32_t>((x * 37) << 16 | (y * 41) << 8 | (x * y * 13 % 256));
  };
  // Seven pixels make an odd row: it ends in half a byte at four bits, and its 21 bytes at 24 bits
  // are padded to 24.
  const std::vector<uint8_t> dib = testing_support::PackedDib({7, 6, 24, {}}, colour);
  const HBITMAP ddb = CreateDIBitmap(dc_, &testing_support::InfoOf(dib)->bmiHeader, CBM_INIT,
                                     testing_support::BitsOf(dib), testing_support::InfoOf(dib), DIB_RGB_COLORS);
  ASSERT_NE(ddb, 0);
  GetObject(ddb, sizeof(record), &record);
  EXPECT_EQ(record.bmPlanes * record.bmBitsPixel, 4);
  // The header tells GetDIBits which format to deliver. The pixels start at zero, so the colours
  // found later must come from the call.
  std::vector<uint8_t> back = testing_support::PackedDib({7, 6, 24, {}}, [](int, int) { return 0u; });
  // This points into the vector's storage, so `back` must not be resized while `info` is in use.
  auto* info = reinterpret_cast<BITMAPINFO*>(back.data());
  // A 24-bit DIB has no colour table here, so the pixels follow the header directly. The result is
  // the number of lines copied.
  ASSERT_EQ(GetDIBits(dc_, ddb, 0, 6, back.data() + info->bmiHeader.biSize, info, DIB_RGB_COLORS), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x)
      ASSERT_EQ(testing_support::DibPixel(back.data(), x, y), VgaRgb(NearestVgaColor(colour(x, y)))) << x << "," << y;

  // SetDIBits stores the same nearest colours, here of an 8-bit DIB through its own colours.
  std::vector<RGBQUAD> table;
  for (int i = 0; i < 256; ++i)
    table.push_back({static_cast<BYTE>(i * 7), static_cast<BYTE>(i * 3), static_cast<BYTE>(i * 11), 0});
  const std::vector<uint8_t> indexed =
      testing_support::PackedDib({7, 6, 8, table}, [](int x, int y) { return static_cast<uint32_t>(x * 9 + y * 40); });
  // This replaces the bitmap's earlier picture. The largest index in the source is 6 * 9 + 5 * 40
  // = 254, so the table covers them all.
  ASSERT_EQ(
      SetDIBits(dc_, ddb, 0, 6, testing_support::BitsOf(indexed), testing_support::InfoOf(indexed), DIB_RGB_COLORS), 6);
  ASSERT_EQ(GetDIBits(dc_, ddb, 0, 6, back.data() + info->bmiHeader.biSize, info, DIB_RGB_COLORS), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x)
      ASSERT_EQ(testing_support::DibPixel(back.data(), x, y),
                VgaRgb(NearestVgaColor(testing_support::DibPixel(indexed.data(), x, y))))
          << x << "," << y;
  // Read back as an 8-bit DIB, through the default palette, the table holds those colours.
  std::vector<uint8_t> eight =
      testing_support::PackedDib({7, 6, 8, std::vector<RGBQUAD>(256)}, [](int, int) { return 0u; });
  auto* eight_info = reinterpret_cast<BITMAPINFO*>(eight.data());
  // The pixels begin after the header and 256 table entries of four bytes; GetDIBits fills that
  // table as well, and DibPixel then looks the colours up in it.
  ASSERT_EQ(
      GetDIBits(dc_, ddb, 0, 6, eight.data() + eight_info->bmiHeader.biSize + 256 * 4, eight_info, DIB_RGB_COLORS), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x)
      ASSERT_EQ(testing_support::DibPixel(eight.data(), x, y),
                VgaRgb(NearestVgaColor(testing_support::DibPixel(indexed.data(), x, y))))
          << x << "," << y;
  // The indexed picture is still in the bitmap, so the first one is stored again for the
  // comparison after the blit.
  const std::vector<uint8_t> again = testing_support::PackedDib({7, 6, 24, {}}, colour);
  SetDIBits(dc_, ddb, 0, 6, testing_support::BitsOf(again), testing_support::InfoOf(again), DIB_RGB_COLORS);

  // Shown on the screen and copied back, the bitmap keeps its pixels.
  const HDC memory = CreateCompatibleDC(dc_);
  // The bitmap is selected only now because GetDIBits and SetDIBits require one that is not
  // selected into a DC.
  const HGDIOBJ old = SelectObject(memory, ddb);
  BitBlt(dc_, 10, 10, 7, 6, memory, 0, 0, SRCCOPY);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(ScreenPixel(10 + x, 10 + y), VgaRgb(NearestVgaColor(colour(x, y))));
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(ddb);
}

TEST_F(Vga16Display, PalettesRealiseWithoutChangingTheHardwareColours) {
  const HBRUSH brush = CreateSolidBrush(kSteelBlue);
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc_, &all, brush);
  // The pixels are copied, since comparing the live screen with itself would prove nothing.
  const std::vector<uint32_t> before(platform::ScreenPixels(), platform::ScreenPixels() + kWidth * kHeight);

  // LOGPALETTE already contains one entry, so this leaves room for four, one more than is used.
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  const PALETTEENTRY entries[3] = {{10, 200, 30, 0}, {250, 120, 5, 0}, {90, 90, 200, 0}};
  std::copy(std::begin(entries), std::end(entries), logical->palPalEntry);
  const HPALETTE palette = CreatePalette(logical);
  const HPALETTE old = SelectPalette(dc_, palette, FALSE);
  RealizePalette(dc_);
  // The screen is presented before the second copy, so that an effect of realising the palette
  // would have reached the pixels.
  platform::PresentScreen();
  const std::vector<uint32_t> after(platform::ScreenPixels(), platform::ScreenPixels() + kWidth * kHeight);
  EXPECT_EQ(after, before) << "the sixteen colours are fixed";

  // The palette's colours, by index or by colour, come out as their nearest VGA colours;
  // a brush of one that is none of the sixteen is dithered.
  for (WORD i = 0; i < 3; ++i) {
    const COLORREF rgb = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    // The index is resolved through the palette selected in dc_. The three entries come out as
    // green, red and dark grey; entry 1 is nearer red (14450) than dark yellow (14973).
    EXPECT_EQ(SetPixel(dc_, i, 0, PALETTEINDEX(i)), Nearest(rgb)) << i;
    EXPECT_EQ(SetPixel(dc_, i, 1, PALETTERGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue)), Nearest(rgb))
        << i;
  }
  const HBRUSH indexed = CreateSolidBrush(PALETTEINDEX(1));
  // The brush holds a palette index, so the fill is done while the palette is still selected.
  FillRect(dc_, &all, indexed);
  // This is entry 1 written as 0xRRGGBB: 250, 120 and 5 are FA, 78 and 05.
  const platform::gdi::BrushPattern pattern = platform::gdi::VgaBrushPattern(0xFA7805);
  // A solid pattern would let the loop below pass without any dithering having been tested.
  ASSERT_FALSE(pattern.solid());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(ScreenPixel(x, y), VgaRgb(pattern.at(x, y))) << x << "," << y;
  DeleteObject(indexed);
  // The former palette goes back into the DC before this one is deleted.
  SelectPalette(dc_, old, FALSE);
  DeleteObject(palette);
  DeleteObject(brush);
}

}  // namespace
