// Brush patterns dithered from the VGA's colours.
#include "gdi/ordered_dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/vga_colors.h"

namespace platform::gdi {
namespace {

struct Average {
  double red = 0, green = 0, blue = 0;
};

// The pattern's mean colour; throws for a cell that names no VGA colour.
Average MeanColor(const BrushPattern& pattern) {
  Average sum;
  for (const uint8_t cell : pattern.cells) {
    const RGBQUAD& color = kVgaColors.at(cell);
    sum.red += color.rgbRed;
    sum.green += color.rgbGreen;
    sum.blue += color.rgbBlue;
  }
  return {sum.red / 64, sum.green / 64, sum.blue / 64};
}

int Luma(uint8_t index) {
  const RGBQUAD& c = kVgaColors[index];
  return 299 * c.rgbRed + 587 * c.rgbGreen + 114 * c.rgbBlue;
}

TEST(OrderedDither, ThresholdsAreEachOfTheSixtyFourOnce) {
  std::vector<uint8_t> sorted(DitherThresholds().begin(), DitherThresholds().end());
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST(OrderedDither, TheSixteenColoursStaySolid) {
  for (int i = 0; i < 16; ++i) {
    const BrushPattern pattern = VgaBrushPattern(VgaRgb(i));
    EXPECT_TRUE(pattern.solid()) << i;
    EXPECT_EQ(pattern.cells[0], i);
  }
}

// Over a grid through the whole colour cube the mean of the tile is within a few levels of
// the colour asked for; the nearest single colour is up to 64 levels off in a channel.
TEST(OrderedDither, MeanColourIsNearTheColourAskedFor) {
  double worst = 0;
  for (int red = 0; red < 256; red += 15) {
    for (int green = 0; green < 256; green += 17) {
      for (int blue = 0; blue < 256; blue += 13) {
        const Rgb rgb = static_cast<Rgb>(red << 16 | green << 8 | blue);
        const Average mean = MeanColor(OrderedDither(rgb, kVgaColors));
        const double error =
            std::max({std::fabs(mean.red - red), std::fabs(mean.green - green), std::fabs(mean.blue - blue)});
        worst = std::max(worst, error);
        ASSERT_LE(error, 4.0) << std::hex << rgb;
      }
    }
  }
  EXPECT_GT(worst, 0.0) << "the grid holds colours that 64 cells cannot hit exactly";
}

TEST(OrderedDither, AnEvenMixIsACheckerboard) {
  // Dark grey 64 is half black, half dark grey: each cell differs from its four neighbours.
  const BrushPattern pattern = VgaBrushPattern(0x404040);
  EXPECT_EQ(std::count(pattern.cells.begin(), pattern.cells.end(), 0), 32);
  EXPECT_EQ(std::count(pattern.cells.begin(), pattern.cells.end(), 8), 32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_NE(pattern.at(x, y), pattern.at(x + 1, y)) << x << "," << y;
      EXPECT_NE(pattern.at(x, y), pattern.at(x, y + 1)) << x << "," << y;
    }
  }
}

TEST(OrderedDither, DarkerColoursTakeTheLowerThresholdsAndTheTileRepeats) {
  for (const Rgb rgb : {0x3A6EA5u, 0xFF8000u, 0x202020u, 0xE0E0E0u, 0x8000C0u}) {
    const BrushPattern pattern = OrderedDither(rgb, kVgaColors);
    std::vector<uint8_t> by_threshold(64);
    for (std::size_t cell = 0; cell < 64; ++cell) by_threshold[DitherThresholds()[cell]] = pattern.cells[cell];
    for (std::size_t t = 1; t < 64; ++t) EXPECT_LE(Luma(by_threshold[t - 1]), Luma(by_threshold[t])) << std::hex << rgb;
    EXPECT_FALSE(pattern.solid()) << std::hex << rgb;
    EXPECT_EQ(pattern.at(3, 5), pattern.at(3 + 8, 5 - 16)) << "tiled from (0, 0) in both directions";
  }
}

TEST(OrderedDither, RememberedPatternsAreThoseOfTheirOwnColour) {
  // More colours than are remembered, asked for twice over, in an order that evicts each.
  std::vector<Rgb> colors;
  for (Rgb i = 0; i < 40; ++i) colors.push_back(0x102030u + i * 0x030507u);
  for (int round = 0; round < 2; ++round)
    for (const Rgb rgb : colors)
      EXPECT_EQ(VgaBrushPattern(rgb).cells, OrderedDither(rgb, kVgaColors).cells) << std::hex << rgb;
}

TEST(OrderedDither, WorksOverAnyTable) {
  const RGBQUAD black_white[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  const BrushPattern quarter = OrderedDither(0x404040, black_white);
  EXPECT_EQ(std::count(quarter.cells.begin(), quarter.cells.end(), 1), 16);
  EXPECT_TRUE(OrderedDither(0x123456, {}).solid()) << "no table: nothing to mix, no read past it";
}

}  // namespace
}  // namespace platform::gdi
