// The parts of dibtool quantize: the histogram, the expected calls, the nearest-colour
// searches, the refined palette and the mapping with and without error diffusion.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/dibtool/color_histogram.h"
#include "tools/dibtool/color_set_refinement.h"
#include "tools/dibtool/image_color_set.h"
#include "tools/dibtool/image_colors.h"
#include "tools/dibtool/median_cut_palette.h"
#include "tools/dibtool/nearest_color.h"
#include "tools/dibtool/palette_refinement.h"
#include "tools/dibtool/pixel_mapping.h"

namespace {

using dibtool::Rgb;

// A 24-bit image in memory: rows of blue, green, red padded to 4 bytes.
struct TestImage {
  uint32_t width, height;
  std::vector<uint8_t> bits;

  TestImage(uint32_t w, uint32_t h) : width(w), height(h), bits(stride() * h, 0) {}
  std::size_t stride() const { return (width * 3 + 3) / 4 * 4; }
  void set(uint32_t x, uint32_t y, Rgb c) {
    uint8_t* p = bits.data() + y * stride() + 3 * x;
    p[0] = c.blue, p[1] = c.green, p[2] = c.red;
  }
  dibtool::RgbRows rows() const { return {bits.data(), width, height, stride()}; }
};

uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

Rgb RandomColor(uint32_t& state) {
  const uint32_t r = NextRandom(state);
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r >> 16)};
}

// Smooth shading with grain, as a photograph has it.
TestImage PhotoLike(uint32_t width, uint32_t height) {
  TestImage image(width, height);
  uint32_t state = 99;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const auto level = [&](int base) {
        return static_cast<uint8_t>(std::clamp(base + static_cast<int>(NextRandom(state) % 17) - 8, 0, 255));
      };
      image.set(x, y,
                {level(static_cast<int>(x * 255 / width)), level(static_cast<int>(y * 200 / height) + 20),
                 level(static_cast<int>((x + y) * 100 / (width + height)) + 60)});
    }
  return image;
}

dibtool::ChannelErrors Map(const TestImage& image, const std::vector<Rgb>& palette, bool dither,
                           std::vector<uint8_t>& indices) {
  indices.assign(image.width * image.height, 0);
  const dibtool::NearestColorSearch search(palette);
  const dibtool::IndexRows out = {indices.data(), image.width};
  if (dither) return dibtool::MapPixelsDithered(image.rows(), palette, search, out);
  return dibtool::MapPixels(
      image.rows(), palette,
      [&](const uint8_t* bgr) {
        return search({bgr[2], bgr[1], bgr[0]});
      },
      out);
}

double Total(const dibtool::ChannelErrors& e) { return e.red + e.green + e.blue; }

TEST(QuantizeHistogramTest, CountsEachColourAndSaturatesAt32767) {
  TestImage image(200, 200);  // 40000 pixels: 39999 black, one of (17, 130, 255)
  image.set(3, 7, {17, 130, 255});
  const dibtool::ColorHistogram histogram = dibtool::BuildHistogram(image.rows());
  EXPECT_EQ(histogram.cells[0], 32767);
  EXPECT_EQ(histogram.cells[(2 << 10) | (16 << 5) | 31], 1);
  EXPECT_EQ(histogram.lPixels, 32768) << "the sum of the cells, not the pixels";
}

TEST(QuantizeHistogramTest, ExpectedCallsAreThoseOfTheFullCutTree) {
  const struct { WORD nColors, calls; } cases[] = {{256, 511}, {2, 3}, {3, 3}, {4, 7}, {255, 255}, {100, 127}, {1, 1}};
  for (const auto& c : cases) EXPECT_EQ(dibtool::ExpectedMedianCutCalls(c.nColors), c.calls) << c.nColors;
}

// The fast search must give GetColorError's answer, the first of equals included, on
// palettes with duplicates, clusters and few entries, at every cell size.
TEST(NearestColorTest, TheFastSearchAgreesWithGetColorError) {
  uint32_t state = 7;
  std::vector<std::vector<Rgb>> palettes = {{{0, 0, 0}, {255, 255, 255}},
                                            {{10, 10, 10}, {10, 10, 10}, {12, 8, 10}, {8, 12, 10}}};
  std::vector<Rgb> random_256, clustered;
  for (int i = 0; i < 256; ++i) random_256.push_back(RandomColor(state));
  for (int i = 0; i < 200; ++i) {
    const Rgb c = RandomColor(state);
    clustered.push_back({static_cast<uint8_t>(100 + c.red % 9), static_cast<uint8_t>(c.green % 5),
                         static_cast<uint8_t>(250 - c.blue % 7)});
  }
  palettes.push_back(random_256);
  palettes.push_back(clustered);
  for (int cell_bits : {3, 4, 5, 6}) {
    for (std::size_t p = 0; p < palettes.size(); ++p) {
      const dibtool::NearestColorSearch search(palettes[p], cell_bits);
      for (int i = 0; i < 3000; ++i) {
        const Rgb c = RandomColor(state);
        ASSERT_EQ(search(c), dibtool::NearestByColorError(palettes[p], c))
            << "palette " << p << ", cells of " << cell_bits << " bits, colour " << int(c.red) << " " << int(c.green)
            << " " << int(c.blue);
      }
    }
  }
}

// Four flat colours that are no multiples of 8: MedianCut's levels miss them, the true
// means hit them, and no pixel is wrong any more.
TEST(PaletteRefinementTest, TheBoxMeansHitFlatColoursExactly) {
  const std::vector<Rgb> flat = {{13, 77, 201}, {250, 3, 99}, {60, 60, 60}, {141, 222, 5}};
  TestImage image(32, 16);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 32; ++x) image.set(x, y, flat[(x / 8 + y) % 4]);
  const dibtool::CutPalette cut = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), 256);
  ASSERT_EQ(cut.colors.size(), 4u);
  std::vector<uint8_t> indices;
  EXPECT_GT(Total(Map(image, cut.colors, false, indices)), 0);
  const dibtool::RefinedPalette refined = dibtool::RefinePalette(image.rows(), cut, 256);
  EXPECT_EQ(Total(Map(image, refined.colors, false, indices)), 0);
  for (const Rgb& c : flat) EXPECT_NE(std::find(refined.colors.begin(), refined.colors.end(), c), refined.colors.end());
}

TEST(PaletteRefinementTest, RefiningLowersTheErrorOfAShadedImage) {
  const TestImage image = PhotoLike(160, 120);
  for (WORD nColors : {16, 256}) {
    const dibtool::CutPalette cut = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), nColors);
    const dibtool::RefinedPalette refined = dibtool::RefinePalette(image.rows(), cut, nColors);
    ASSERT_GE(refined.colors.size(), cut.colors.size());
    ASSERT_LE(refined.colors.size(), nColors);
    std::vector<uint8_t> indices;
    const double plain = Total(Map(image, cut.colors, false, indices));
    const double better = Total(Map(image, refined.colors, false, indices));
    EXPECT_LT(better, plain * 0.8) << nColors << " colours";
    EXPECT_GT(refined.passes, 0);
    EXPECT_LE(refined.passes, dibtool::kMaxRefiningPasses);
  }
}

// 64 colours in 8 cells of the 5-bit histogram: the cut can give no more than 8 colours,
// and the refinement fills the table that 64 were asked for with colours that count.
TEST(PaletteRefinementTest, ColoursOfBoxesThatEmptiedAreFilledIn) {
  TestImage image(64, 8);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const auto level = [&](int base, int bit) { return static_cast<uint8_t>(base + 4 * ((x >> bit) & 1) + 1); };
      image.set(x, y, {level(64 * (y % 4), 0), level(128 * (y / 4), 1), level(96, 2)});
    }
  const dibtool::CutPalette cut = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), 64);
  ASSERT_LE(cut.colors.size(), 8u);
  const dibtool::RefinedPalette refined = dibtool::RefinePalette(image.rows(), cut, 64);
  EXPECT_EQ(refined.colors.size(), 64u);
  std::vector<uint8_t> indices;
  const double box_means =
      Total(Map(image, dibtool::RefinePalette(image.rows(), cut, cut.colors.size()).colors, false, indices));
  EXPECT_LT(Total(Map(image, refined.colors, false, indices)), box_means * 0.1);
}

TEST(ImageColorsTest, AnImageOfFewColoursIsItsOwnTable) {
  TestImage image(20, 3);
  for (uint32_t x = 0; x < 20; ++x) image.set(x, 0, {static_cast<uint8_t>(x), 1, 2});
  for (uint32_t x = 0; x < 20; ++x) image.set(x, 1, {static_cast<uint8_t>(x), 1, 2});  // the same again
  const auto colors = dibtool::DistinctColors(image.rows(), 21);
  ASSERT_TRUE(colors.has_value());
  ASSERT_EQ(colors->size(), 21u) << "20 colours and the black of the last row";
  EXPECT_EQ((*colors)[0], (Rgb{0, 1, 2}));
  EXPECT_EQ((*colors)[20], (Rgb{0, 0, 0}));
  EXPECT_FALSE(dibtool::DistinctColors(image.rows(), 20).has_value()) << "one more than the table holds";
}

// Grained shading over a few thousand colours and one colour repeated: each colour of the
// image once, in the order of its value, with its pixels counted, and each pixel finds it.
TEST(ImageColorSetTest, NumbersEachDistinctColourInOrderAndCountsItsPixels) {
  TestImage image = PhotoLike(97, 61);
  for (uint32_t x = 0; x < 40; ++x) image.set(x, 5, {255, 255, 255});
  const dibtool::ImageColorSet set(image.rows());
  ASSERT_GT(set.size(), 1000u);
  const auto value = [](Rgb c) { return (c.red << 16) | (c.green << 8) | c.blue; };
  uint64_t pixels = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    pixels += set.counts()[i];
    ASSERT_GT(set.counts()[i], 0u);
    if (i > 0) {
      ASSERT_LT(value(set.colors()[i - 1]), value(set.colors()[i]));
    }
  }
  EXPECT_EQ(pixels, image.rows().pixels());
  EXPECT_EQ(set.colors().back(), (Rgb{255, 255, 255}));
  EXPECT_GE(set.counts().back(), 40u);
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* bgr = image.rows().row(y) + 3 * x;
      ASSERT_EQ(set.colors()[set.slot(bgr)], (Rgb{bgr[2], bgr[1], bgr[0]})) << x << ", " << y;
    }
}

// The passes on the colours start from the table they are given and never end worse; at
// the end each colour's entry is its nearest, as GetColorError against every entry says.
TEST(ColorSetRefinementTest, EachColourEndsAtItsNearestEntryAndTheErrorNeverRises) {
  const TestImage image = PhotoLike(120, 80);
  const dibtool::ImageColorSet set(image.rows());
  for (const WORD nColors : {WORD{2}, WORD{16}, WORD{256}}) {
    SCOPED_TRACE(nColors);
    const dibtool::CutPalette cut = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), nColors);
    const std::vector<Rgb> start = dibtool::RefinePalette(image.rows(), cut, nColors).colors;
    const dibtool::AssignedPalette refined = dibtool::RefineOnColorSet(set, start);
    ASSERT_EQ(refined.colors.size(), start.size());
    ASSERT_EQ(refined.entry_of.size(), set.size());
    EXPECT_LE(refined.passes, dibtool::kMaxColorSetPasses);
    double error = 0, start_error = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
      const Rgb c = set.colors()[i];
      ASSERT_EQ(refined.entry_of[i], dibtool::NearestByColorError(refined.colors, c)) << i;
      error += double(set.counts()[i]) * dibtool::SquaredDistance(c, refined.colors[refined.entry_of[i]]);
      start_error +=
          double(set.counts()[i]) * dibtool::SquaredDistance(c, start[dibtool::NearestByColorError(start, c)]);
    }
    EXPECT_DOUBLE_EQ(refined.error, error);
    EXPECT_LE(error, start_error);
    if (refined.passes > 0) {
      EXPECT_LT(error, start_error);
    }
  }
}

// Through the colour set each pixel gets the entry that GetColorError against every entry
// gives its colour, duplicates and ties in the table included.
TEST(PixelMappingTest, MappingThroughTheColourSetGivesEachPixelItsNearestEntry) {
  const TestImage image = PhotoLike(64, 48);
  const dibtool::ImageColorSet set(image.rows());
  uint32_t state = 5;
  std::vector<Rgb> palette;
  for (int i = 0; i < 40; ++i) palette.push_back(RandomColor(state));
  palette.push_back(palette[3]);
  palette.push_back({128, 128, 128});
  const dibtool::NearestColorSearch search(palette);
  std::vector<uint8_t> entry_of(set.size());
  for (std::size_t i = 0; i < set.size(); ++i) entry_of[i] = search(set.colors()[i]);
  std::vector<uint8_t> indices(image.width * image.height);
  dibtool::MapPixels(image.rows(), palette, [&](const uint8_t* bgr) { return entry_of[set.slot(bgr)]; },
                     {indices.data(), image.width});
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* bgr = image.rows().row(y) + 3 * x;
      ASSERT_EQ(indices[y * image.width + x], dibtool::NearestByColorError(palette, {bgr[2], bgr[1], bgr[0]}));
    }
}

// Mid grey between black and white: mapped alone every pixel is one of them; diffused,
// the area keeps its mean, and no pixel's error runs away.
TEST(PixelMappingTest, DitheringKeepsTheMeanOfAnArea) {
  TestImage image(64, 64);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) image.set(x, y, {100, 100, 100});
  const std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}};
  std::vector<uint8_t> indices;
  Map(image, palette, false, indices);
  EXPECT_EQ(std::count(indices.begin(), indices.end(), 0), 64 * 64) << "100 lies nearer black";
  const dibtool::ChannelErrors diffused = Map(image, palette, true, indices);
  const double white = static_cast<double>(std::count(indices.begin(), indices.end(), 1)) / (64 * 64);
  EXPECT_NEAR(white * 255, 100, 2);
  EXPECT_GT(diffused.red, 100.0 * 100.0) << "each pixel is farther off than black alone";
  EXPECT_NEAR(diffused.red, diffused.blue, 1e-9);
}

TEST(PixelMappingTest, TheErrorIsThatOfEachChannel) {
  TestImage image(2, 1);
  image.set(0, 0, {10, 0, 0});
  image.set(1, 0, {0, 0, 4});
  std::vector<uint8_t> indices;
  const dibtool::ChannelErrors errors = Map(image, {{0, 0, 0}}, false, indices);
  EXPECT_EQ(errors.red, 50);
  EXPECT_EQ(errors.green, 0);
  EXPECT_EQ(errors.blue, 8);
}

}  // namespace
