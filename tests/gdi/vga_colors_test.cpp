// The VGA's sixteen colours and the nearest of them.
#include "gdi/vga_colors.h"

#include <gtest/gtest.h>

#include <vector>

#include "gdi/gdi_objects.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace platform::gdi {
namespace {

TEST(VgaColors, AreTheRegistersColoursInTheirOrder) {
  const struct {
    const char* name;
    Rgb rgb;
  } expected[16] = {
      {"black", 0x000000},     {"dark red", 0x800000},     {"dark green", 0x008000}, {"dark yellow", 0x808000},
      {"dark blue", 0x000080}, {"dark magenta", 0x800080}, {"dark cyan", 0x008080},  {"light grey", 0xC0C0C0},
      {"dark grey", 0x808080}, {"red", 0xFF0000},          {"green", 0x00FF00},      {"yellow", 0xFFFF00},
      {"blue", 0x0000FF},      {"magenta", 0xFF00FF},      {"cyan", 0x00FFFF},       {"white", 0xFFFFFF}};
  ASSERT_EQ(VgaColorTable().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(VgaRgb(i), expected[i].rgb) << expected[i].name;
    EXPECT_EQ(QuadToRgb(VgaColorTable()[static_cast<std::size_t>(i)]), expected[i].rgb) << expected[i].name;
  }
}

class VgaStockColors : public testing_support::PlatformTest {};

// The default palette and the table of a 4-bit bitmap are the same sixteen colours.
TEST_F(VgaStockColors, AreTheDefaultPaletteAndTheTableOfFourBitBitmaps) {
  PALETTEENTRY entries[16]{};
  ASSERT_EQ(GetPaletteEntries(GetStockObject(DEFAULT_PALETTE), 0, 16, entries), 16u);
  const std::vector<RGBQUAD> four_bit = StandardColors(4);
  ASSERT_EQ(four_bit.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), ToColorRef(VgaRgb(i))) << i;
    EXPECT_EQ(QuadToRgb(four_bit[static_cast<std::size_t>(i)]), VgaRgb(i)) << i;
  }
}

TEST(VgaColors, NearestIsTheLeastDistantTiesToTheLowerIndex) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(NearestVgaColor(VgaRgb(i)), i) << "each colour is its own nearest";
  const struct {
    Rgb rgb;
    int nearest;
  } cases[] = {
      {0xC80000, 9},  // nearer red than dark red
      {0x600000, 1},  // nearer dark red than black
      {0xA0A0A0, 7},  // halfway between the greys: the lower index
      {0x404040, 0},  // halfway between black and dark grey
      {0xFF8000, 3},  // as far from red, yellow and dark yellow: the lowest of the nearest two
      {0xD0D0D0, 7},  // nearer light grey than white
      {0xE0E0E0, 15}, {0x10FFF0, 14}, {0x8080FF, 7},  // light grey beats blue and dark grey
  };
  for (const auto& c : cases) EXPECT_EQ(NearestVgaColor(c.rgb), c.nearest) << std::hex << c.rgb;
}

// The lookup takes a short way for most colours: the answer is that of a plain search of
// all sixteen everywhere, on cell edges and across the boundaries between colours alike.
TEST(VgaColors, NearestAgreesWithASearchOfAllSixteen) {
  const auto search = [](Rgb rgb) {
    int best = 0, best_distance = INT32_MAX;
    for (int i = 0; i < 16; ++i) {
      int distance = 0;
      for (const int shift : {16, 8, 0}) {
        const int d = static_cast<int>(rgb >> shift & 0xFF) - static_cast<int>(VgaRgb(i) >> shift & 0xFF);
        distance += d * d;
      }
      if (distance < best_distance) best_distance = distance, best = i;
    }
    return best;
  };
  uint32_t state = 1;
  std::vector<Rgb> colors;
  for (int i = 0; i < 300000; ++i) colors.push_back((state = state * 1664525u + 1013904223u) >> 8);
  for (int red = 0; red < 256; red += 5)
    for (int green = 0; green < 256; green += 3)
      for (int blue = 0; blue < 256; blue += 7) colors.push_back(static_cast<Rgb>(red << 16 | green << 8 | blue));
  for (int round = 0; round < 2; ++round)  // the second time from the cells filled the first
    for (const Rgb rgb : colors) ASSERT_EQ(NearestVgaColor(rgb), search(rgb)) << std::hex << rgb;
}

TEST(VgaColors, IsVgaColorOnlyForTheSixteen) {
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(IsVgaColor(VgaRgb(i))) << i;
  for (const Rgb rgb : {0x404040u, 0x800001u, 0xFEFEFEu, 0xC0C0C1u}) EXPECT_FALSE(IsVgaColor(rgb)) << std::hex << rgb;
  EXPECT_TRUE(IsVgaColor(0x01C0C0C0u)) << "only the colour bits count";
}

TEST(VgaColors, HoldsVgaColorsNeedsTheWholeTableInOrder) {
  std::vector<RGBQUAD> table(kVgaColors.begin(), kVgaColors.end());
  uint8_t pixels[8]{};
  const auto surface = [&](int depth) { return Surface{pixels, 4, 8, 2, depth, table}; };
  EXPECT_TRUE(HoldsVgaColors(surface(4)));
  EXPECT_TRUE(HoldsVgaColors(surface(8))) << "indices stored a byte each";
  EXPECT_FALSE(HoldsVgaColors(surface(32))) << "a true-colour surface has no table to show";
  std::swap(table[1], table[4]);
  EXPECT_FALSE(HoldsVgaColors(surface(4))) << "the same colours in another order";
  std::swap(table[1], table[4]);
  table.pop_back();
  EXPECT_FALSE(HoldsVgaColors(surface(4)));
  EXPECT_FALSE(HoldsVgaColors(Surface{pixels, 4, 8, 2, 4, {}}));
}

}  // namespace
}  // namespace platform::gdi
