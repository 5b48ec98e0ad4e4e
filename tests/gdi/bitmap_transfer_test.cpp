// Device-dependent bitmaps: CreateDIBitmap, GetDIBits, BitBlt, StretchBlt and PatBlt.
#include <cstring>

#include "platform/gdi_diagnostics.h"
#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::DibPixel;
using testing_support::PackedDib;
using testing_support::ScreenPixel;

// COLORREF keeps red in its low byte, while DibPixel and ScreenPixel give 0x00RRGGBB, so the two
// can't be compared directly: 0x010203 becomes RGB(1, 2, 3), which is 0x00030201.
COLORREF ToColor(uint32_t rgb) {
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

// Gives the tests a 20 x 10 screen, a DC whose visible region covers it, and an 8-bit picture of 5
// x 3 pixels with a 256-entry table.
class BitmapTransferTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::CreateScreen(20, 10);
    screen_ = platform::CreateScreenDC(0, 0, {{0, 0, 20, 10}});
    colors_ = testing_support::CountingColors(256);
    // The indices are 0 to 4, 10 to 14 and 20 to 24, so no index occurs twice and a swapped row or
    // column changes the stored bytes.
    picture_ = PackedDib({5, 3, 8, colors_}, [](int x, int y) { return static_cast<uint32_t>(10 * y + x); });
  }
  void TearDown() override {
    DeleteDC(screen_);
    PlatformTest::TearDown();
  }
  // The caller owns the bitmap: it must select it out of any DC and then delete it.
  HBITMAP make_ddb() {
    return CreateDIBitmap(screen_, &testing_support::InfoOf(picture_)->bmiHeader, CBM_INIT,
                          testing_support::BitsOf(picture_), testing_support::InfoOf(picture_), DIB_RGB_COLORS);
  }
  HDC screen_ = 0;
  std::vector<RGBQUAD> colors_;
  std::vector<uint8_t> picture_;
};

TEST_F(BitmapTransferTest, CreateDIBitmapMakesAScreenBitmapOfThePicture) {
  const HBITMAP ddb = make_ddb();
  BITMAP record{};
  GetObject(ddb, sizeof(record), &record);
  EXPECT_EQ(record.bmWidth, 5);
  EXPECT_EQ(record.bmHeight, 3);
  // The picture has 8 bits per pixel; the bitmap takes the screen's depth instead.
  EXPECT_EQ(record.bmBitsPixel, 24);
  const HDC memory = CreateCompatibleDC(screen_);
  const HGDIOBJ old = SelectObject(memory, ddb);
  for (INT y = 0; y < 3; ++y)
    for (INT x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(memory, x, y), ToColor(DibPixel(picture_.data(), x, y)));
  // The old bitmap goes back first, because GDI objects should not be deleted while a DC still has
  // them selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(ddb);
  const HBITMAP blank = CreateDIBitmap(screen_, &testing_support::InfoOf(picture_)->bmiHeader, 0, nullptr, nullptr, 0);
  EXPECT_NE(blank, 0) << "without CBM_INIT no bits are needed";
  DeleteObject(blank);
}

TEST_F(BitmapTransferTest, GetDIBitsGivesThePictureBackThroughItsPalette) {
  const HBITMAP ddb = make_ddb();
  std::vector<PALETTEENTRY> entries;
  // RGBQUAD stores blue first and PALETTEENTRY red first, so the fields are copied by name and not
  // as a block.
  for (const RGBQUAD& c : colors_) entries.push_back({c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
  // LOGPALETTE already contains one entry, hence room for 255 more.
  std::vector<uint8_t> logical(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(logical.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  std::copy(entries.begin(), entries.end(), lp->palPalEntry);
  const HPALETTE palette = CreatePalette(lp);
  // GetDIBits builds its colour table from the palette selected in the DC, so this must come
  // before the calls below. With the picture's colours in the picture's order, the original
  // indices can come back.
  const HPALETTE old = SelectPalette(screen_, palette, FALSE);

  // Without bits: the header and the table only.
  std::vector<uint8_t> out(40 + 1024 + 3 * 8);
  auto* info = reinterpret_cast<BITMAPINFO*>(out.data());
  info->bmiHeader = {40, 5, 3, 1, 8, BI_RGB, 0, 2953, 2953, 256, 0};
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, nullptr, info, DIB_RGB_COLORS), 3);
  // The header went in with a size of 0. A row of 5 bytes is padded to 8, and three rows make 24.
  EXPECT_EQ(info->bmiHeader.biSizeImage, 24u);
  EXPECT_EQ(std::memcmp(out.data() + 40, colors_.data(), 1024), 0);
  // With bits: the same indices as the picture's.
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, out.data() + 40 + 1024, info, DIB_RGB_COLORS), 3);
  // The 24 bytes include the three padding bytes that end each row.
  EXPECT_EQ(std::memcmp(out.data() + 40 + 1024, testing_support::BitsOf(picture_), 24), 0);
  // At 24 bits.
  std::vector<uint8_t> rgb(40 + 16 * 3);
  auto* info24 = reinterpret_cast<BITMAPINFO*>(rgb.data());
  // There is no colour table at 24 bits, so the bits follow the header at offset 40. A row is 15
  // bytes, padded to 16.
  info24->bmiHeader = {40, 5, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, rgb.data() + 40, info24, DIB_RGB_COLORS), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(DibPixel(rgb.data(), x, y), DibPixel(picture_.data(), x, y));
  // Compressed: the size of the stream, three rows of one absolute run each.
  info->bmiHeader = {40, 5, 3, 1, 8, BI_RLE8, 0, 0, 0, 256, 0};
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, nullptr, info, DIB_RGB_COLORS), 3);
  // A row takes 2 bytes for the escape and the count, 5 indices, 1 byte to reach an even length
  // and 2 for the end of the line: 10 in all. Three rows and the 2-byte end of the bitmap make 32.
  EXPECT_EQ(info->bmiHeader.biSizeImage, 3 * (2 + 5 + 1 + 2) + 2u);
  SelectPalette(screen_, old, FALSE);
  DeleteObject(palette);
  DeleteObject(ddb);
}

TEST_F(BitmapTransferTest, GetDIBitsThroughTheDefaultPaletteUsesTheDepthsOwnTable) {
  const HBITMAP ddb = CreateBitmap(2, 1, 1, 24, "\xFF\xFF\xFF\x00\x00\x00");
  std::vector<uint8_t> out(40 + 8 + 4);
  // Two table entries of 4 bytes follow the 40-byte header, so the bits start at 48; the single
  // row is padded to 4 bytes.
  auto* info = reinterpret_cast<BITMAPINFO*>(out.data());
  info->bmiHeader = {40, 2, 1, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 1, out.data() + 48, info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(DibPixel(out.data(), 0, 0), 0xFFFFFFu);
  EXPECT_EQ(DibPixel(out.data(), 1, 0), 0u);
  // The leftmost pixel is the top bit: index 1 then index 0 gives binary 10000000.
  EXPECT_EQ(out[48], 0x80) << "white is the second entry of the monochrome table";
  DeleteObject(ddb);
}

TEST_F(BitmapTransferTest, BitBltAndStretchBltCopyClipAndMirror) {
  const HBITMAP ddb = make_ddb();
  const HDC memory = CreateCompatibleDC(screen_);
  const HGDIOBJ old = SelectObject(memory, ddb);
  // Picture column 0 falls off the left edge, so screen column 0 shows column 1. Of the three
  // rows, 8 and 9 fit and the last falls below the screen.
  EXPECT_TRUE(BitBlt(screen_, -1, 8, 5, 3, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(ScreenPixel(0, 8), DibPixel(picture_.data(), 1, 0));
  EXPECT_EQ(ScreenPixel(3, 9), DibPixel(picture_.data(), 4, 1));
  // Both sides double, so a source pixel covers a 2 x 2 block: screen (11, 1) is offset (1, 1) and
  // still shows pixel (0, 0), while (19, 5) is offset (9, 5) and shows (4, 2).
  EXPECT_TRUE(StretchBlt(screen_, 10, 0, 10, 6, memory, 0, 0, 5, 3, SRCCOPY));
  EXPECT_EQ(ScreenPixel(11, 1), DibPixel(picture_.data(), 0, 0));
  EXPECT_EQ(ScreenPixel(19, 5), DibPixel(picture_.data(), 4, 2));
  // A negative width mirrors.
  EXPECT_TRUE(StretchBlt(screen_, 5, 0, -5, 3, memory, 0, 0, 5, 3, SRCCOPY));
  // The five columns left of x = 5 are filled in reverse, so column 0 shows the picture's last
  // column; the rows keep their order.
  EXPECT_EQ(ScreenPixel(0, 0), DibPixel(picture_.data(), 4, 0));
  EXPECT_EQ(ScreenPixel(4, 2), DibPixel(picture_.data(), 0, 2));
  EXPECT_FALSE(BitBlt(screen_, 0, 0, 5, 3, memory, 0, 0, 0x00EE0086)) << "raster operations beyond copy";
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(ddb);
}

TEST_F(BitmapTransferTest, BitBltOfOneAndFourBitBitmapsDrawsEveryPixel) {
  // Spans that start inside a byte of the packed rows and run on for many pixels a step; each
  // screen pixel must be the bitmap's own pixel as GetPixel reads it.
  std::vector<uint8_t> bits(2 * 64);
  uint32_t seed = 7;
  // The fixed seed gives the same bits on every run. The top byte is taken because the low bits of
  // such a generator repeat after a short period.
  for (uint8_t& byte : bits) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  // In order: cut at both edges, exactly as wide as the screen, ending at its right edge, cut at
  // both edges from a later source column, and a single pixel.
  const struct { INT x, src_x, width; } spans[] = {{-1, 0, 75}, {0, 3, 20}, {2, 17, 18}, {-5, 40, 30}, {3, 9, 1}};
  for (const UINT depth : {1u, 4u}) {
    const HBITMAP bitmap = CreateBitmap(75, 2, 1, depth, bits.data());
    const HDC memory = CreateCompatibleDC(screen_);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (const auto span : spans) {
      // A new screen starts black, so nothing from the previous span can pass for a drawn pixel.
      // The DC from SetUp draws on the new screen too.
      platform::CreateScreen(20, 10);
      EXPECT_TRUE(BitBlt(screen_, span.x, 0, span.width, 2, memory, span.src_x, 0, SRCCOPY));
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
          const bool inside = x >= span.x && x < span.x + span.width && y < 2;
          // For the span at -5 from source column 40, screen column 0 must show bitmap column 45.
          ASSERT_EQ(ToColor(ScreenPixel(x, y)), inside ? GetPixel(memory, x - span.x + span.src_x, y) : 0u)
              << depth << " bits, span from " << span.src_x << ", screen pixel " << x << ", " << y;
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
}

TEST_F(BitmapTransferTest, PatBltFillsByRasterOperation) {
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HGDIOBJ old = SelectObject(screen_, brush);
  // The four fills overlap, so their order matters: the later ones act on what the earlier ones
  // left.
  EXPECT_TRUE(PatBlt(screen_, 0, 0, 4, 4, PATCOPY));
  EXPECT_TRUE(PatBlt(screen_, 2, 0, 4, 2, WHITENESS));
  EXPECT_TRUE(PatBlt(screen_, 3, 0, 1, 4, DSTINVERT));
  EXPECT_TRUE(PatBlt(screen_, 0, 3, 1, 1, BLACKNESS));
  EXPECT_EQ(ScreenPixel(0, 0), 0x010203u);
  EXPECT_EQ(ScreenPixel(2, 1), 0xFFFFFFu);
  // Column 3 was white here before the inversion, so it ends black; at (3, 3) the brush colour
  // 0x010203 was inverted to 0xFEFDFC.
  EXPECT_EQ(ScreenPixel(3, 1), 0u);
  EXPECT_EQ(ScreenPixel(3, 3), 0xFEFDFCu);
  EXPECT_EQ(ScreenPixel(0, 3), 0u);
  SelectObject(screen_, old);
  DeleteObject(brush);
}

}  // namespace
