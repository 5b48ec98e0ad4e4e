// SetDIBitsToDevice from sources of every depth onto the screen, at any origin.
#include <cstring>

#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::DibPixel;
using testing_support::DibShape;
using testing_support::PackedDib;
using testing_support::ScreenPixel;

// Larger than the 7 x 5 picture, so that pixels drawn outside the intended rectangle show up as
// well.
constexpr int kScreenWidth = 40;
constexpr int kScreenHeight = 30;

// A picture of 7 x 5 pixels in the depth, every pixel different from its neighbours.
std::vector<uint8_t> Picture(int depth, int width = 7, int height = 5) {
  DibShape shape{width, height, depth, {}};
  // The table has an entry for every index the depth can hold; 24-bit pictures carry their colours
  // in the pixels and need none.
  if (depth <= 8) shape.colors = testing_support::CountingColors(1 << depth);
  return PackedDib(shape, [depth](int x, int y) -> uint32_t {
    // Blue is never 0, so a drawn pixel can't be mistaken for the black of an untouched screen.
    // Pixel (6, 4) has red 180, green 160 and blue 101.
    if (depth == 24) return static_cast<uint32_t>((x * 30 % 256) << 16 | (y * 40) << 8 | ((x + y) * 10 % 256 + 1));
    // The index grows by 1 along a row and by 3 down a column, then wraps at the depth: at 4 bits
    // pixel (6, 4) is 18 % 16 = 2, and at 1 bit the picture is a checkerboard.
    return static_cast<uint32_t>(x + 3 * y) % (1u << depth);
  });
}

// The parameter is the source's bits per pixel. Each test starts with a new screen and a DC that
// has its origin at (0, 0) and sees the whole screen.
class DibTransferTest : public testing_support::PlatformTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::CreateScreen(kScreenWidth, kScreenHeight);
    dc_ = platform::CreateScreenDC(0, 0, {{0, 0, kScreenWidth, kScreenHeight}});
  }
  void TearDown() override {
    DeleteDC(dc_);
    PlatformTest::TearDown();
  }
  // Every screen pixel: the picture's pixel (sx, sy) where `source` maps it, else black.
  template <typename Source>
  void expect_screen(Source source) {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        // A mismatch returns from this helper and not from the test that called it, so a loop
        // around the call goes on to its next case.
        ASSERT_EQ(ScreenPixel(x, y), source(x, y)) << "screen pixel " << x << ", " << y;
      }
  }
  HDC dc_ = 0;
};

TEST_P(DibTransferTest, DrawsTheWholePictureAtAnyOrigin) {
  const auto packed = Picture(GetParam());
  // In order: the corner, fully inside, cut at the top left, cut at the bottom right where 4
  // columns and 3 rows remain, and wholly off the left edge.
  const struct { INT x, y; } origins[] = {{0, 0}, {3, 2}, {-2, -3}, {36, 27}, {-7, 0}};
  for (const auto origin : origins) {
    platform::CreateScreen(kScreenWidth, kScreenHeight);
    // The result is the number of scan lines, 5, even at origin (-7, 0), where no pixel is
    // visible.
    EXPECT_EQ(SetDIBitsToDevice(dc_, origin.x, origin.y, 7, 5, 0, 0, 0, 5, testing_support::BitsOf(packed),
                                testing_support::InfoOf(packed), DIB_RGB_COLORS),
              5);
    expect_screen([&](int x, int y) {
      const int sx = x - origin.x, sy = y - origin.y;
      return sx >= 0 && sx < 7 && sy >= 0 && sy < 5 ? DibPixel(packed.data(), sx, sy) : 0u;
    });
  }
}

TEST_P(DibTransferTest, SourceRectangleCountsRowsFromTheBottom) {
  const auto packed = Picture(GetParam());
  // Columns 2 to 5, DIB rows 1 to 2 (from the bottom): picture rows 2 and 3.
  SetDIBitsToDevice(dc_, 10, 10, 4, 2, 2, 1, 0, 5, testing_support::BitsOf(packed), testing_support::InfoOf(packed),
                    DIB_RGB_COLORS);
  // The top row drawn is the picture's height less the source's y and height: 5 - 1 - 2 = 2.
  // Counting from the top instead would show rows 1 and 2.
  expect_screen([&](int x, int y) {
    const int i = x - 10, j = y - 10;
    return i >= 0 && i < 4 && j >= 0 && j < 2 ? DibPixel(packed.data(), 2 + i, 2 + j) : 0u;
  });
}

TEST_P(DibTransferTest, BandOfScanLinesDrawsOnlyItsRows) {
  const auto packed = Picture(GetParam());
  const auto& header = testing_support::InfoOf(packed)->bmiHeader;
  // Dividing the image size by the height gives the row with its padding: 8 bytes for 7 pixels at
  // 8 bits, 24 at 24 bits.
  const DWORD row_bytes = header.biSizeImage / 5;
  // Scan lines 1 and 2 of 5: picture rows 3 and 2.
  SetDIBitsToDevice(dc_, 0, 0, 7, 5, 0, 0, 1, 2, testing_support::BitsOf(packed) + row_bytes,
                    testing_support::InfoOf(packed), DIB_RGB_COLORS);
  expect_screen([&](int x, int y) { return x < 7 && (y == 2 || y == 3) ? DibPixel(packed.data(), x, y) : 0u; });
}

TEST_P(DibTransferTest, DrawsNoRowThatTheBlockDoesNotHold) {
  auto packed = Picture(GetParam());
  const auto& header = testing_support::InfoOf(packed)->bmiHeader;
  const DWORD row_bytes = header.biSizeImage / 5;
  // A block that ends two and a half rows into the bits.
  packed.resize(packed.size() - header.biSizeImage + 2 * row_bytes + row_bytes / 2);
  // The truncated DIB is moved into a global block, whose end limits what may be read, unlike the
  // header, which still announces five rows.
  const HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(packed.size()));
  auto* locked = static_cast<uint8_t*>(GlobalLock(block));
  std::memcpy(locked, packed.data(), packed.size());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(locked);
  // The bits lie at the same offset in the block as in the vector.
  const uint8_t* bits = locked + (testing_support::BitsOf(packed) - packed.data());
  SetDIBitsToDevice(dc_, 0, 0, 7, 5, 0, 0, 0, 5, bits, info, DIB_RGB_COLORS);
  // Rows are stored from the bottom, so the two complete ones are picture rows 4 and 3. The half
  // row must not appear, not even in part. The check reads the block for these two rows only, so
  // it stays inside the block too.
  expect_screen([&](int x, int y) { return x < 7 && (y == 3 || y == 4) ? DibPixel(locked, x, y) : 0u; });
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_P(DibTransferTest, ClipsToTheVisibleRegionAndTheDCOrigin) {
  const auto packed = Picture(GetParam());
  // The DC's (0, 0) becomes screen (5, 5), while the visible rectangles are in screen coordinates
  // with exclusive right and bottom edges. They leave out column 8 and, from column 9 on,
  // everything below row 6.
  platform::SetScreenDCGeometry(dc_, 5, 5, {{5, 5, 8, 30}, {9, 5, 40, 7}});
  SetDIBitsToDevice(dc_, 0, 0, 7, 5, 0, 0, 0, 5, testing_support::BitsOf(packed), testing_support::InfoOf(packed),
                    DIB_RGB_COLORS);
  expect_screen([&](int x, int y) {
    // The upper limit y >= 5 is missing here because sy >= 0 below covers it. Picture column 3
    // falls in the gap at screen column 8, and columns 4 to 6 show in their first two rows only.
    const bool visible = (x >= 5 && x < 8) || (x >= 9 && y < 7);
    const int sx = x - 5, sy = y - 5;
    return visible && sx >= 0 && sx < 7 && sy >= 0 && sy < 5 ? DibPixel(packed.data(), sx, sy) : 0u;
  });
}

TEST_P(DibTransferTest, WideRowsDrawEveryPixel) {
  // Rows long enough for the conversions that take many pixels a step, with a tail.
  const auto packed = Picture(GetParam(), 37, 3);
  // The picture covers screen columns 1 to 37, so none of it is clipped. Since 37 is no multiple
  // of 4, 8 or 16, steps of those sizes leave a tail.
  SetDIBitsToDevice(dc_, 1, 1, 37, 3, 0, 0, 0, 3, testing_support::BitsOf(packed), testing_support::InfoOf(packed),
                    DIB_RGB_COLORS);
  expect_screen([&](int x, int y) {
    const int sx = x - 1, sy = y - 1;
    return sx >= 0 && sx < 37 && sy >= 0 && sy < 3 ? DibPixel(packed.data(), sx, sy) : 0u;
  });
}

TEST_P(DibTransferTest, RowsStartingAtAnyColumnDrawEveryPixel) {
  // Pixels without a short period, so that a pixel taken from the wrong place shows: spans
  // that start inside a byte of 1- and 4-bit rows, run on for many pixels a step, end in tails.
  const int depth = GetParam();
  DibShape shape{75, 3, depth, {}};
  if (depth <= 8) shape.colors = testing_support::CountingColors(1 << depth);
  const auto packed = PackedDib(shape, [depth](int x, int y) -> uint32_t {
    // The unsigned product wraps at 32 bits, which scatters neighbouring values; the shift then
    // drops the low bits, which vary least.
    const uint32_t noise = static_cast<uint32_t>(x * 131 + y * 71) * 2654435761u >> 13;
    // At 24 bits a second multiplication spreads the value over all three colour bytes; lower
    // depths cut it down to a valid index.
    return depth == 24 ? noise * 0x9E3779u & 0xFFFFFFu : noise % (1u << depth);
  });
  const struct {
    INT x, src_x, width;
  } spans[] = {{-1, 0, 75}, {-3, 0, 75}, {-13, 0, 75}, {-6, 0, 75}, {2, 5, 37}, {0, 11, 64}, {1, 3, 9}, {4, 7, 1}};
  // A negative x hides the first source columns, so -13 starts drawing at column 13, which is bit
  // 5 of the second byte in a 1-bit row. A positive src_x starts inside a byte without any
  // clipping; the last span is one pixel, the final bit of its byte.
  for (const auto span : spans) {
    platform::CreateScreen(kScreenWidth, kScreenHeight);
    SetDIBitsToDevice(dc_, span.x, 1, span.width, 3, span.src_x, 0, 0, 3, testing_support::BitsOf(packed),
                      testing_support::InfoOf(packed), DIB_RGB_COLORS);
    expect_screen([&](int x, int y) {
      // Undoes the shift of the span: with x = 2 and src_x = 5, screen column 2 must show source
      // column 5.
      const int sx = x - span.x + span.src_x, sy = y - 1;
      return x >= span.x && x < span.x + span.width && sy >= 0 && sy < 3 ? DibPixel(packed.data(), sx, sy) : 0u;
    });
  }
}

// Rows long enough that 8-bit pictures take the wide lookup, where the processor has it.
class WideDibTransferTest : public testing_support::PlatformTest {};

TEST_F(WideDibTransferTest, LongIndexedRowsDrawEveryPixelAtAnyColumnAndAroundAClip) {
  // The screen is one row higher than the picture, so the fourth row must stay black.
  constexpr int kWidth = 300, kHeight = 4;
  // A width of 261 is 256 + 5, which leaves a tail after steps of any power of two from 8 to 256.
  DibShape shape{261, 3, 8, testing_support::CountingColors(256)};
  const auto packed = PackedDib(shape, [](int x, int y) -> uint32_t {
    return (static_cast<uint32_t>(x * 131 + y * 71) * 2654435761u >> 13) % 256u;
  });
  // The visible region: the whole row, or two pieces with a gap that splits a step.
  const std::vector<platform::ScreenRect> whole{{0, 0, kWidth, kHeight}};
  // Columns 70 to 74 are hidden. Drawing must stop at 70 and take up again at 75 with the source
  // column that belongs there, not with the next one unread.
  const std::vector<platform::ScreenRect> split{{0, 0, 70, kHeight}, {75, 0, kWidth, kHeight}};
  for (const auto* visible : {&whole, &split}) {
    // The origins vary where the first pixel lands in a step. At -5 drawing begins with source
    // column 5, and at 60 the picture runs to column 320, past the right edge.
    for (const INT origin : {0, 1, 3, 13, 16, 37, -5, 60}) {
      platform::CreateScreen(kWidth, kHeight);
      // The DC is made anew for each case because the visible region is given when it is created.
      const HDC dc = platform::CreateScreenDC(0, 0, *visible);
      SetDIBitsToDevice(dc, origin, 0, 261, 3, 0, 0, 0, 3, testing_support::BitsOf(packed),
                        testing_support::InfoOf(packed), DIB_RGB_COLORS);
      // Released before the checks, since a failed ASSERT leaves the test at once and would skip a
      // later call.
      DeleteDC(dc);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const int sx = x - origin;
          const bool shown = (visible == &whole || x < 70 || x >= 75) && sx >= 0 && sx < 261 && y < 3;
          ASSERT_EQ(ScreenPixel(x, y), shown ? DibPixel(packed.data(), sx, y) : 0u)
              << "origin " << origin << ", pixel " << x << ", " << y << (visible == &split ? ", split" : "");
        }
    }
  }
}

// Runs each TEST_P above once per depth; the suffix shows in the test's name, as in
// DrawsTheWholePictureAtAnyOrigin/8bpp.
INSTANTIATE_TEST_SUITE_P(Depths, DibTransferTest, testing::Values(1, 4, 8, 24),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

class DibTransferErrorsTest : public testing_support::PlatformTest {};

TEST_F(DibTransferErrorsTest, RefusesHeadersItCannotDraw) {
  platform::CreateScreen(8, 8);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 8, 8}});
  auto packed = Picture(8);
  // Points into the vector, so changes to the header are seen by the next draw() without building
  // the DIB again.
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
  const auto draw = [&] {
    return SetDIBitsToDevice(dc, 0, 0, 7, 5, 0, 0, 0, 5, testing_support::BitsOf(packed),
                             testing_support::InfoOf(packed), DIB_RGB_COLORS);
  };
  // From here on each bad field is put right before or as the next one is spoiled, so that a
  // refusal has a single cause.
  header->biBitCount = 16;
  EXPECT_EQ(draw(), 0);
  header->biBitCount = 8;
  // A 4-bit compression doesn't fit the 8-bit depth the header states.
  header->biCompression = BI_RLE4;
  EXPECT_EQ(draw(), 0);
  header->biCompression = 7;
  EXPECT_EQ(draw(), 0);
  header->biCompression = BI_RGB;
  // 12 is the size of the older BITMAPCOREHEADER, whose fields are laid out differently.
  header->biSize = 12;
  EXPECT_EQ(draw(), 0);
  header->biSize = 40;
  // A negative height is legal and means top-down rows; a negative width has no such meaning.
  header->biWidth = -7;
  EXPECT_EQ(draw(), 0);
  header->biWidth = 7;
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 7, 5, 0, 0, 0, 5, nullptr, testing_support::InfoOf(packed), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(0, 0, 0, 7, 5, 0, 0, 0, 5, testing_support::BitsOf(packed),
                              testing_support::InfoOf(packed), DIB_RGB_COLORS),
            0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(ScreenPixel(x, y), 0u);
  // The restored header draws all five rows, which shows that the refusals came from the fields
  // changed above and not from the picture or the DC.
  EXPECT_EQ(draw(), 5);
  DeleteDC(dc);
}

TEST_F(DibTransferErrorsTest, APackedDIBReadsNothingPastItsBlock) {
  // Headers whose table or bits would lie past the end of their block.
  platform::CreateScreen(8, 8);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 8, 8}});
  // Each block is 46 bytes, 6 more than the header. The first table would need 1200 bytes, the
  // second header puts its bits at offset 48, and the third leaves 2 bytes for the stream.
  const BITMAPINFOHEADER headers[] = {
      {40, 4, 4, 1, 8, BI_RGB, 16, 0, 0, 300, 0},  // the table runs past the block
      {40, 4, 4, 1, 24, BI_RGB, 48, 0, 0, 2, 0},   // the bits start past the block
      {40, 4, 4, 1, 8, BI_RLE8, 0, 0, 0, 1, 0},    // a stream with no end in sight
  };
  for (const BITMAPINFOHEADER& header : headers) {
    // GHND clears the block, so the two stream bytes of the RLE8 case are 0, 0: an end of line,
    // never an end of bitmap.
    const HGLOBAL block = GlobalAlloc(GHND, 40 + 6);
    auto* lpBI = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(lpBI, &header, sizeof(header));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(lpBI);
    const DWORD colors = header.biClrUsed;
    // The bits pointer is placed where the header says they begin, which for the first two headers
    // is already past the block. Return values are not checked; what counts is that the screen
    // stays black.
    SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, lpBI + 40 + 4 * colors, info, DIB_RGB_COLORS);
    StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 4, 4, lpBI + 40 + 4 * colors, info, DIB_RGB_COLORS, SRCCOPY);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(ScreenPixel(x, y), 0u) << "no row has its bits";
  DeleteDC(dc);
}

TEST_F(DibTransferErrorsTest, IndicesPastTheTableAreBlack) {
  platform::CreateScreen(4, 1);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 4, 1}});
  // The pixels hold the indices 0, 1, 2 and 3, but the table has two entries.
  const auto packed = PackedDib({4, 1, 8, {{10, 20, 30, 0}, {40, 50, 60, 0}}}, [](int x, int) { return x; });
  SetDIBitsToDevice(dc, 0, 0, 4, 1, 0, 0, 0, 1, testing_support::BitsOf(packed), testing_support::InfoOf(packed),
                    DIB_RGB_COLORS);
  // RGBQUAD lists blue first, so {10, 20, 30} is red 30, green 20, blue 10, or 0x1E140A.
  EXPECT_EQ(ScreenPixel(0, 0), 0x1E140Au);
  EXPECT_EQ(ScreenPixel(1, 0), 0x3C3228u);
  EXPECT_EQ(ScreenPixel(2, 0), 0u);
  EXPECT_EQ(ScreenPixel(3, 0), 0u);
  DeleteDC(dc);
}

TEST_F(DibTransferErrorsTest, PaletteIndexTablesLookColoursUpInTheDCsPalette) {
  platform::CreateScreen(3, 1);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 3, 1}});
  std::vector<uint8_t> logical(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(logical.data());
  *lp = {0x300, 2, {{10, 20, 30, 0}}};
  // The second entry lies past the array LOGPALETTE declares, in the extra bytes allocated for it
  // above.
  lp->palPalEntry[1] = {40, 50, 60, 0};
  const HPALETTE palette = CreatePalette(lp);
  const HPALETTE old = SelectPalette(dc, palette, FALSE);
  // A 1-bit DIB whose table holds the palette indices 1 and 0 (WORDs), then its bits.
  std::vector<uint8_t> packed(40 + 4 + 4);
  const BITMAPINFOHEADER header{40, 3, 1, 1, 1, BI_RGB, 4, 0, 0, 2, 0};
  std::memcpy(packed.data(), &header, sizeof(header));
  // The table is two little-endian WORDs, whose high bytes at 41 and 43 stay 0. It takes 4 bytes
  // and not the 8 of two RGBQUADs, so the bits start at 44.
  packed[40] = 1;     // entry 0 -> palette index 1
  packed[42] = 0;     // entry 1 -> palette index 0
  packed[44] = 0x40;  // pixels 0, 1, 0
  SetDIBitsToDevice(dc, 0, 0, 3, 1, 0, 0, 0, 1, packed.data() + 44, reinterpret_cast<const BITMAPINFO*>(packed.data()),
                    DIB_PAL_COLORS);
  // Pixel 0 goes through two lookups: table entry 0 gives palette index 1, whose colour {40, 50,
  // 60} is 0x28323C. The table swaps the two indices, so using pixel values directly as palette
  // indices would fail.
  EXPECT_EQ(ScreenPixel(0, 0), 0x28323Cu);
  EXPECT_EQ(ScreenPixel(1, 0), 0x0A141Eu);
  EXPECT_EQ(ScreenPixel(2, 0), 0x28323Cu);
  SelectPalette(dc, old, FALSE);
  DeleteObject(palette);
  DeleteDC(dc);
}

TEST_F(DibTransferErrorsTest, TopDownSourcesDrawTheRightWayUp) {
  platform::CreateScreen(7, 5);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 7, 5}});
  // The negative height stores the top row first. Green holds the row number, so a picture drawn
  // upside down would have 4 in place of 0 in its first row.
  const auto packed =
      PackedDib({7, -5, 24, {}}, [](int x, int y) { return static_cast<uint32_t>(x << 16 | y << 8 | 1); });
  SetDIBitsToDevice(dc, 0, 0, 7, 5, 0, 0, 0, 5, testing_support::BitsOf(packed), testing_support::InfoOf(packed),
                    DIB_RGB_COLORS);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(ScreenPixel(x, y), static_cast<uint32_t>(x << 16 | y << 8 | 1));
  DeleteDC(dc);
}

}  // namespace
