// CreateDIBPalette: palettes from colour tables, the 3-3-2 cube for 24-bit images.
#include "dib/dib.h"
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::MakePackedDIB;

// Describes a 2 x 2 image. `colors` lands in biClrUsed, where 0 leaves the count to the depth. At
// 24 bits a row of 6 bytes is padded to 8, hence the 16 bytes of bits in the tests below.
BITMAPINFOHEADER Header(WORD depth, DWORD colors) { return {40, 2, 2, 1, depth, BI_RGB, 0, 0, 0, colors, 0}; }

class DibPaletteTest : public testing_support::PlatformTest {
 protected:
  // The entries of the palette made for `hDIB`, which is freed; the palette is deleted.
  std::vector<PALETTEENTRY> palette_of(HGLOBAL hDIB) {
    const HPALETTE hPal = CreateDIBPalette(hDIB);
    // Checked before GlobalFree, because the handle can no longer be asked about afterwards.
    EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
    GlobalFree(hDIB);
    if (hPal == 0) return {};
    // With no buffer GetPaletteEntries returns just the count, which sizes the vector for the
    // second call.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(hPal, 0, 0, nullptr));
    GetPaletteEntries(hPal, 0, static_cast<UINT>(entries.size()), entries.data());
    DeleteObject(hPal);
    return entries;
  }
  static bool Is(const PALETTEENTRY& e, BYTE red, BYTE green, BYTE blue) {
    return e.peRed == red && e.peGreen == green && e.peBlue == blue && e.peFlags == 0;
  }
};

TEST_F(DibPaletteTest, MissingAndOs2BlocksAreReported) {
  EXPECT_EQ(CreateDIBPalette(0), 0);
  BITMAPINFOHEADER core = Header(8, 0);
  core.biSize = 12;
  EXPECT_TRUE(palette_of(MakePackedDIB(core, testing_support::CountingColors(256), "")).empty());
  EXPECT_TRUE(palette_of(GlobalAlloc(GHND, 20)).empty()) << "a block too small for a header";
  // The boxes of all three calls add up in call order: the null handle has its own text, while the
  // 12-byte header and the 20-byte block share one.
  EXPECT_EQ(box_texts(),
            (std::vector<std::string>{dib_text::kNoPaletteDIB, dib_text::kPaletteHeader, dib_text::kPaletteHeader}));
  EXPECT_EQ(boxes()[0].caption, "Lumidor: Warnung");
  EXPECT_EQ(boxes()[0].style, 0x2030u);
}

TEST_F(DibPaletteTest, TwentyFourBitsWithoutTableGiveTheColourCube) {
  const auto cube = palette_of(MakePackedDIB(Header(24, 0), {}, std::string(16, '\0')));
  ASSERT_EQ(cube.size(), 256u);
  EXPECT_TRUE(Is(cube[0], 0, 0, 0));
  // Red runs fastest: the index is red + 8 x green + 64 x blue, with red and green in 8 steps of
  // 32 and blue in 4 steps of 64. Entry 63 = 7 + 8 x 7 is thus (224, 224, 0), and entry 64 is the
  // first with blue.
  EXPECT_TRUE(Is(cube[1], 32, 0, 0));
  EXPECT_TRUE(Is(cube[7], 224, 0, 0));
  EXPECT_TRUE(Is(cube[8], 0, 32, 0));
  EXPECT_TRUE(Is(cube[63], 224, 224, 0));
  EXPECT_TRUE(Is(cube[64], 0, 0, 64));
  EXPECT_TRUE(Is(cube[255], 224, 224, 192));
  for (const PALETTEENTRY& entry : cube) EXPECT_FALSE(Is(entry, 255, 255, 255)) << "no white entry";
}

TEST_F(DibPaletteTest, TablesAreCopiedInOrderWithoutTheReservedByte) {
  std::vector<RGBQUAD> colors = testing_support::CountingColors(5);
  // An RGBQUAD starts with blue, so this is red 30, green 20, blue 10. The 99 must not reach
  // peFlags, which Is() requires to be 0.
  colors[0] = {10, 20, 30, 99};
  const auto five = palette_of(MakePackedDIB(Header(24, 5), colors, std::string(16, '\0')));
  ASSERT_EQ(five.size(), 5u) << "a table, no cube";
  EXPECT_TRUE(Is(five[0], 30, 20, 10));
  EXPECT_TRUE(Is(five[4], 6, 5, 4));
  // With biClrUsed 0 the depth decides: 256 entries at 8 bits, 2 at 1 bit.
  EXPECT_EQ(palette_of(MakePackedDIB(Header(8, 0), testing_support::CountingColors(256), "")).size(), 256u);
  EXPECT_EQ(palette_of(MakePackedDIB(Header(1, 0), testing_support::CountingColors(2), "")).size(), 2u);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibPaletteTest, NoColoursBelowTwentyFourBitsGiveNothingSilently) {
  // The cube is for 24 bits alone; at 16 bits a count of 0 gives no palette, and this is no error
  // to report.
  EXPECT_TRUE(palette_of(MakePackedDIB(Header(16, 0), {}, std::string(16, '\0'))).empty());
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibPaletteTest, EntriesPastTheBlockStayBlack) {
  // The header promises 200 colours; the block holds 3.
  const auto entries = palette_of(MakePackedDIB(Header(8, 200), testing_support::CountingColors(3), ""));
  ASSERT_EQ(entries.size(), 200u);
  EXPECT_TRUE(Is(entries[2], 4, 3, 2));
  EXPECT_TRUE(Is(entries[3], 0, 0, 0));
  EXPECT_TRUE(Is(entries[199], 0, 0, 0));
}

}  // namespace
