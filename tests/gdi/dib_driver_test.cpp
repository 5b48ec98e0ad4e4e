// The DIB driver: one fixed drawing script run into a packed DIB of every depth, its bits
// checked after each step, as the DIB reads them without GDI.
#include <cstdlib>
#include <cstring>

#include "tests/gdi/dib_builder.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::DibPixel;

// Nine columns make a 1-bit row spill into a second byte and a 4-bit row end in half a byte.
constexpr int kWidth = 9;
constexpr int kHeight = 6;

// '#' white, '.' black, 'r' red, 'g' green, near enough: a 24-bit DIB keeps the colours
// that an indexed one rounds to its table (which holds all four above 1 bit).
char Symbol(uint32_t rgb) {
  // A colour matches when each channel is within 60 of the known one. RGB(20, 200, 30) is off by
  // 20, 55 and 30 from pure green and still reads as 'g'. What matches none becomes '?', which no
  // expected picture contains.
  const struct {
    uint32_t rgb;
    char symbol;
  } known[] = {{0xFFFFFF, '#'}, {0, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}};
  for (const auto& k : known) {
    bool near = true;
    for (int shift = 0; shift < 24; shift += 8)
      near = near && std::abs(static_cast<int>(rgb >> shift & 0xFF) - static_cast<int>(k.rgb >> shift & 0xFF)) <= 60;
    if (near) return k.symbol;
  }
  return '?';
}

// The steps build on one another: `picture` is the whole DIB after this step and all those before
// it, with '|' between the rows.
struct Step {
  const char* name;
  void (*draw)(HDC dc);
  const char* picture;  // rows top to bottom
  bool colour = false;  // uses red and green, which 1-bit DIBs cannot show
};

// The right and bottom edges are exclusive, so (1, 1, 5, 4) fills columns 1 to 4 of rows 1 to 3.
// `brush` names a stock object, which needs no deletion.
void Fill(HDC dc, INT l, INT t, INT r, INT b, INT brush) {
  const RECT rect{l, t, r, b};
  FillRect(dc, &rect, GetStockObject(brush));
}

// Steps that use colour have to stay at the end, because the 1-bit run stops at the first of them.
const Step kScript[] = {
    {"fill", [](HDC dc) { Fill(dc, 1, 1, 5, 4, WHITE_BRUSH); },
     ".........|.####....|.####....|.####....|.........|........."},
    {"invert",
     [](HDC dc) {
       // Columns 3 to 6 of rows 2 to 4 flip: the part over the white rectangle turns black, and
       // the rest turns white.
       const RECT r{3, 2, 7, 5};
       InvertRect(dc, &r);
     },
     ".........|.####....|.##..##..|.##..##..|...####..|........."},
    {"line",
     [](HDC dc) {
       const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
       const HGDIOBJ old = SelectObject(dc, pen);
       // LineTo leaves out its end point, so the line has to aim at column 9 to reach column 8,
       // and the vertical one to row 3 covers rows 0 to 2.
       MoveTo(dc, 0, 5);
       LineTo(dc, 9, 5);
       MoveTo(dc, 8, 0);
       LineTo(dc, 8, 3);
       SelectObject(dc, old);
       DeleteObject(pen);
     },
     "........#|.####...#|.##..##.#|.##..##..|...####..|#########"},
    {"pixel", [](HDC dc) { SetPixel(dc, 0, 0, RGB(250, 250, 250)); },
     "#.......#|.####...#|.##..##.#|.##..##..|...####..|#########"},
    {"blit within the DIB, overlapping", [](HDC dc) { BitBlt(dc, 1, 0, 4, 3, dc, 0, 0, SRCCOPY); },
     "##......#|..###...#|..##.##.#|.##..##..|...####..|#########"},
    {"stretch from a 24-bit source",
     [](HDC dc) {
       // One green and one red pixel, each stretched to 2 x 2. The vector is kept in a variable
       // because the call below reads through pointers into it.
       const auto source =
           testing_support::PackedDib({2, 1, 24, {}}, [](int x, int) { return x ? 0xFF0000u : 0x00FF00u; });
       StretchDIBits(dc, 5, 3, 4, 2, 0, 0, 2, 1, testing_support::BitsOf(source), testing_support::InfoOf(source),
                     DIB_RGB_COLORS, SRCCOPY);
     },
     "##......#|..###...#|..##.##.#|.##..ggrr|...##ggrr|#########", true},
    {"nearest colours",
     [](HDC dc) {
       // An indexed DIB stores its nearest table entry, here pure red, while a 24-bit one keeps
       // the colour as given. Symbol reads both as 'r'.
       SetPixel(dc, 0, 3, RGB(240, 20, 10));
       SetPixel(dc, 1, 3, RGB(20, 200, 30));
     },
     "##......#|..###...#|..##.##.#|rg#..ggrr|...##ggrr|#########", true},
};

class DibDriverTest : public testing_support::PlatformTest, public testing::WithParamInterface<int> {};

TEST_P(DibDriverTest, ScriptDrawsTheSamePictureInEveryDepth) {
  const int depth = GetParam();
  std::vector<RGBQUAD> colors;
  // With black at 0 and white at 1, inverting a bit swaps the two. At 24 bits the table stays
  // empty.
  if (depth == 1) colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  if (depth >= 4 && depth <= 8) {
    // Inversion flips every bit of an index: white sits where black's inverse lands.
    colors.assign(static_cast<std::size_t>(1) << depth, RGBQUAD{0, 0, 0, 0});
    // At 4 bits the inverse of index 0 is 15, the last entry, so InvertRect turns black into white
    // and back.
    colors.back() = {255, 255, 255, 0};
    // RGBQUAD lists blue first, so this is red and the next entry green.
    colors[1] = {0, 0, 255, 0};
    colors[2] = {0, 255, 0, 0};
  }
  const HGLOBAL block = testing_support::PackedDibBlock(
      testing_support::PackedDib({kWidth, kHeight, depth, colors}, [](int, int) { return 0u; }));
  // The DC draws straight into this memory, so the block stays locked until the DC is gone.
  void* lpDIB = GlobalLock(block);
  const HDC dc = CreateDC("DIB", nullptr, nullptr, lpDIB);
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), depth);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), kWidth);
  for (const Step& step : kScript) {
    // Leaving the loop, not just skipping the step, matters: a later picture would include the
    // colours of the steps left out.
    if (step.colour && depth == 1) break;
    step.draw(dc);
    std::string picture;
    for (int y = 0; y < kHeight; ++y) {
      if (y > 0) picture += '|';
      // The pixels are read from the locked block itself, so a fault in GDI's own reading could
      // not hide one in its drawing.
      for (int x = 0; x < kWidth; ++x) picture += Symbol(DibPixel(lpDIB, x, y));
    }
    EXPECT_EQ(picture, step.picture) << "after " << step.name;
  }
  DeleteDC(dc);
  GlobalUnlock(block);
  GlobalFree(block);
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDriverTest, testing::Values(1, 4, 8, 24),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; });

class DibDriverErrorsTest : public testing_support::PlatformTest {};

TEST_F(DibDriverErrorsTest, RefusesWhatItCannotDrawInto) {
  auto packed =
      testing_support::PackedDib({4, 4, 8, testing_support::CountingColors(256)}, [](int, int) { return 0u; });
  // The header is edited in place, and each field is set back before the next one changes, so
  // every refusal has a single cause.
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CreateDC("NOSUCH", nullptr, nullptr, packed.data()), 0);
  header->biCompression = BI_RLE8;
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, packed.data()), 0) << "no drawing into a compressed DIB";
  header->biCompression = BI_RGB;
  header->biBitCount = 16;
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, packed.data()), 0);
  header->biBitCount = 8;
  // A block too small for the bits its header promises.
  const HGLOBAL block = GlobalAlloc(GHND, 40 + 1024 + 10);
  auto* lpBI = static_cast<uint8_t*>(GlobalLock(block));
  std::memcpy(lpBI, packed.data(), 40);
  // The 4 x 4 picture needs 16 bytes of bits, and the block has 10 left after the header and the
  // 256-entry table.
  EXPECT_EQ(CreateDC("DIB", nullptr, nullptr, lpBI), 0);
  // With no rows there are no bits to hold, so the same short block is now enough.
  reinterpret_cast<BITMAPINFOHEADER*>(lpBI)->biHeight = 0;
  const HDC empty = CreateDC("DIB", nullptr, nullptr, lpBI);
  EXPECT_NE(empty, 0) << "an empty picture is a surface with nothing to touch";
  const RECT all{0, 0, 10, 10};
  EXPECT_EQ(FillRect(empty, &all, GetStockObject(WHITE_BRUSH)), 1);
  DeleteDC(empty);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
