// The parts of dibtool quantize: the histogram, the expected calls, the nearest-colour
// searches, the groups of colours, the split by error, the refining passes and the mapping
// with and without error diffusion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/dibtool/color_groups.h"
#include "tools/dibtool/color_histogram.h"
#include "tools/dibtool/color_set_refinement.h"
#include "tools/dibtool/group_refinement.h"
#include "tools/dibtool/grouped_nearest.h"
#include "tools/dibtool/image_color_set.h"
#include "tools/dibtool/image_colors.h"
#include "tools/dibtool/median_cut_palette.h"
#include "tools/dibtool/nearest_centre.h"
#include "tools/dibtool/nearest_color.h"
#include "tools/dibtool/pixel_mapping.h"
#include "tools/dibtool/variance_split.h"

namespace {

using dibtool::Rgb;

// A 24-bit image in memory: rows of blue, green, red padded to 4 bytes.
struct TestImage {
  // The order of the members matters: bits is sized with stride(), which reads width, so width has
  // to be declared and thus initialised before it.
  uint32_t width, height;
  std::vector<uint8_t> bits;

  // The buffer starts zeroed, so each pixel that is not set is black. The histogram test counts on
  // that.
  TestImage(uint32_t w, uint32_t h) : width(w), height(h), bits(stride() * h, 0) {}
  // Rounds the row up to 4 bytes: a width of 2 gives 6 bytes of colour and 9 / 4 * 4 = 8 in
  // memory.
  std::size_t stride() const { return (width * 3 + 3) / 4 * 4; }
  // There is no range check; x and y must lie inside the image. Row 0 is the first in memory.
  void set(uint32_t x, uint32_t y, Rgb c) {
    uint8_t* p = bits.data() + y * stride() + 3 * x;
    p[0] = c.blue, p[1] = c.green, p[2] = c.red;
  }
  // A view into bits, not a copy, so the image must outlive whatever uses the rows.
  dibtool::RgbRows rows() const { return {bits.data(), width, height, stride()}; }
};

// A xorshift generator. A state of 0 would stay 0 for good, so seeds must be non-zero; the fixed
// seeds give the same colours on each run.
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
      // Adds noise from -8 to 8 to the base level and clamps it to a byte: a base of 2 with noise
      // of -8 becomes 0, not 250.
      const auto level = [&](int base) {
        return static_cast<uint8_t>(std::clamp(base + static_cast<int>(NextRandom(state) % 17) - 8, 0, 255));
      };
      // The braces make the three calls run from left to right, so the random numbers fall to the
      // same channels with every compiler.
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
  // Black falls into cell 0; its 39999 pixels stop at the largest value the cell can count to.
  EXPECT_EQ(histogram.cells[0], 32767);
  // A cell is addressed by the top 5 bits of each channel, red highest: 17 >> 3 = 2, 130 >> 3 = 16
  // and 255 >> 3 = 31.
  EXPECT_EQ(histogram.cells[(2 << 10) | (16 << 5) | 31], 1);
  EXPECT_EQ(histogram.lPixels, 32768) << "the sum of the cells, not the pixels";
}

TEST(QuantizeHistogramTest, ExpectedCallsAreThoseOfTheFullCutTree) {
  // A full binary tree with n leaves has 2n - 1 nodes, and n is the largest power of two within
  // nColors: 100 gives 64 leaves and 127 calls, 255 gives 128 leaves and 255 calls.
  const struct { WORD nColors, calls; } cases[] = {{256, 511}, {2, 3}, {3, 3}, {4, 7}, {255, 255}, {100, 127}, {1, 1}};
  for (const auto& c : cases) EXPECT_EQ(dibtool::ExpectedMedianCutCalls(c.nColors), c.calls) << c.nColors;
}

// Palettes with duplicates, clusters and few entries.
std::vector<std::vector<Rgb>> TestPalettes() {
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
  clustered[77] = clustered[3];
  palettes.push_back(random_256);
  palettes.push_back(clustered);
  return palettes;
}

std::vector<std::array<float, 3>> AsCentres(const std::vector<Rgb>& palette) {
  std::vector<std::array<float, 3>> centres;
  for (const Rgb& c : palette) centres.push_back({float(c.red), float(c.green), float(c.blue)});
  return centres;
}

// The fast search must give GetColorError's answer, the first of equals included, at
// every cell size.
TEST(NearestColorTest, TheFastSearchAgreesWithGetColorError) {
  uint32_t state = 11;
  const auto palettes = TestPalettes();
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

// On whole levels the centres' search gives GetColorError's answer too, four or eight at a
// step alike, and the next nearest distance is that of the entries less the nearest; the
// entries within a distance are those that GetColorError puts there.
TEST(NearestColorTest, TheCentresSearchAgreesWithGetColorErrorAtEveryWidth) {
  uint32_t state = 13;
  for (const auto& palette : TestPalettes()) {
    const auto centres = AsCentres(palette);
    const dibtool::NearestCentre four(centres, dibtool::NearestCentre::Lanes::four), widest(centres);
    for (int i = 0; i < 3000; ++i) {
      const Rgb c = RandomColor(state);
      const std::array<float, 3> point = {float(c.red), float(c.green), float(c.blue)};
      const dibtool::NearestCentre::Found found = four(point);
      const uint8_t expected = dibtool::NearestByColorError(palette, c);
      ASSERT_EQ(found.index, expected) << palette.size() << " entries";
      ASSERT_EQ(found.distance, float(dibtool::SquaredDistance(c, palette[expected])));
      uint32_t second = UINT32_MAX;
      for (std::size_t e = 0; e < palette.size(); ++e)
        if (e != expected) second = std::min(second, dibtool::SquaredDistance(c, palette[e]));
      ASSERT_EQ(found.second, float(second));
      const dibtool::NearestCentre::Found wide = widest(point);
      ASSERT_EQ(wide.index, found.index);
      ASSERT_EQ(wide.distance, found.distance);
      ASSERT_EQ(wide.second, found.second);
      // Every entry within a limit, in the table's order, at either width.
      const uint32_t limit = dibtool::SquaredDistance(c, palette[expected]) + 50u * (i % 8);
      std::vector<uint8_t> within, within_four, within_wide;
      for (std::size_t e = 0; e < palette.size(); ++e)
        if (dibtool::SquaredDistance(c, palette[e]) <= limit) within.push_back(static_cast<uint8_t>(e));
      four.AppendWithin(point, float(limit), within_four);
      widest.AppendWithin(point, float(limit), within_wide);
      ASSERT_EQ(within_four, within);
      ASSERT_EQ(within_wide, within);
    }
  }
}

// Sought through groups of every size, each colour of an image still gets GetColorError's
// answer, ties and duplicates in the table included.
TEST(NearestColorTest, TheSearchThroughGroupsAgreesWithGetColorError) {
  const TestImage image = PhotoLike(120, 90);
  const dibtool::ImageColorSet set(image.rows());
  for (const auto& palette : TestPalettes()) {
    for (const int cell_bits : {8, 6, 4}) {
      const dibtool::ColorGroups groups = dibtool::GroupColors(set, cell_bits);
      const std::vector<uint8_t> entry_of = dibtool::NearestEntries(set, groups, palette);
      ASSERT_EQ(entry_of.size(), set.size());
      for (std::size_t i = 0; i < set.size(); ++i)
        ASSERT_EQ(entry_of[i], dibtool::NearestByColorError(palette, set.colors()[i]))
            << palette.size() << " entries, cells of " << cell_bits << " bits, colour " << i;
    }
  }
}

std::vector<Rgb> Rounded(const std::vector<std::array<float, 3>>& centres) {
  std::vector<Rgb> colors;
  for (const auto& c : centres)
    colors.push_back({static_cast<uint8_t>(std::lround(c[0])), static_cast<uint8_t>(std::lround(c[1])),
                      static_cast<uint8_t>(std::lround(c[2]))});
  return colors;
}

// The table that quantize chooses for an image of more colours than it holds.
std::vector<Rgb> Chosen(const TestImage& image, WORD nColors) {
  const dibtool::ImageColorSet set(image.rows());
  const dibtool::ColorGroups groups = dibtool::GroupColors(set);
  const auto refined = dibtool::RefineOnGroups(groups, dibtool::SplitByError(groups, nColors));
  return dibtool::RefineOnColorSet(set, groups, Rounded(refined.centres)).colors;
}

// Up to as many colours as boxes asked for, each box ends as one colour alone: a box of two
// or more has an error, and the box of the largest error is cut first.
TEST(SplitByErrorTest, FewerColoursThanBoxesEachGetABoxOfTheirOwn) {
  const std::vector<Rgb> flat = {{13, 77, 201}, {250, 3, 99}, {60, 60, 60}, {141, 222, 5}, {60, 60, 61}};
  TestImage image(40, 10);
  for (uint32_t y = 0; y < 10; ++y)
    for (uint32_t x = 0; x < 40; ++x) image.set(x, y, flat[(x / 8 + y) % flat.size()]);
  const dibtool::ImageColorSet set(image.rows());
  for (const std::size_t nColors : {std::size_t{5}, std::size_t{256}}) {
    const std::vector<Rgb> table = Rounded(dibtool::SplitByError(dibtool::GroupColors(set), nColors));
    ASSERT_EQ(table.size(), flat.size()) << nColors;
    for (const Rgb& c : flat) EXPECT_NE(std::find(table.begin(), table.end(), c), table.end());
  }
  EXPECT_EQ(dibtool::SplitByError(dibtool::GroupColors(set), 2).size(), 2u);
}

// Two tight clusters of many pixels and a spread of few: cuts by count would spend the
// table on the crowds, cuts by error spend it where the pixels lie apart.
TEST(SplitByErrorTest, TheColoursGoWhereTheErrorIs) {
  TestImage image(100, 100);
  uint32_t state = 3;
  for (uint32_t y = 0; y < 100; ++y)
    for (uint32_t x = 0; x < 100; ++x) {
      const uint32_t r = NextRandom(state);
      Rgb c = x < 45 ? Rgb{static_cast<uint8_t>(20 + r % 2), 20, 20} : Rgb{200, static_cast<uint8_t>(200 + r % 2), 200};
      if (x >= 90) c = RandomColor(state);  // a tenth of the pixels, all over the cube
      image.set(x, y, c);
    }
  const dibtool::ImageColorSet set(image.rows());
  const std::vector<Rgb> table = Rounded(dibtool::SplitByError(dibtool::GroupColors(set), 16));
  ASSERT_EQ(table.size(), 16u);
  const auto near = [](Rgb c, int level) { return std::abs(c.red - level) < 8 && std::abs(c.blue - level) < 8; };
  const auto in_clusters =
      std::count_if(table.begin(), table.end(), [&](Rgb c) { return near(c, 20) || near(c, 200); });
  EXPECT_LE(in_clusters, 4) << "the spread gets most of the table";
}

// The passes on groups start from the split's table and never end worse, whatever the
// cells; the same image gives the same table every time.
TEST(GroupRefinementTest, ThePassesNeverRaiseTheErrorAndRepeatExactly) {
  const TestImage image = PhotoLike(160, 120);
  const dibtool::ImageColorSet set(image.rows());
  for (const int cell_bits : {8, 6, 5}) {
    const dibtool::ColorGroups groups = dibtool::GroupColors(set, cell_bits);
    for (const WORD nColors : {WORD{2}, WORD{16}, WORD{256}}) {
      SCOPED_TRACE(testing::Message() << cell_bits << " bits, " << nColors << " colours");
      const auto start = dibtool::SplitByError(groups, nColors);
      const dibtool::RefinedCentres refined = dibtool::RefineOnGroups(groups, start);
      ASSERT_EQ(refined.centres.size(), start.size());
      EXPECT_LE(refined.error, refined.start_error);
      EXPECT_LE(refined.passes, dibtool::kMaxGroupPasses);
      if (nColors < 256) {
        EXPECT_GT(refined.passes, 0);
        EXPECT_LT(refined.error, refined.start_error);
      }
      const dibtool::RefinedCentres again = dibtool::RefineOnGroups(groups, start);
      EXPECT_EQ(again.centres, refined.centres);
      EXPECT_EQ(again.error, refined.error);
    }
  }
}

// A group's colours lie in one cell: its count is theirs, its mean their mean, and each
// colour no farther from it than the group's radius.
TEST(ColorGroupsTest, GroupsHoldTheirColoursPixelsAndBoundTheirSpread) {
  const TestImage image = PhotoLike(97, 61);
  const dibtool::ImageColorSet set(image.rows());
  const dibtool::ColorGroups groups = dibtool::GroupColors(set, 6);
  ASSERT_LT(groups.size(), set.size());
  std::vector<uint64_t> counts(groups.size(), 0);
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Rgb c = set.colors()[i];
    const uint32_t g = groups.group_of[i];
    ASSERT_LT(g, groups.size());
    EXPECT_EQ(groups.cell[g],
              (std::array<uint8_t, 3>{uint8_t(c.red >> 2), uint8_t(c.green >> 2), uint8_t(c.blue >> 2)}));
    const auto& m = groups.mean[g];
    const double distance =
        std::sqrt(std::pow(c.red - m[0], 2) + std::pow(c.green - m[1], 2) + std::pow(c.blue - m[2], 2));
    EXPECT_LE(distance, groups.radius[g] + 1e-4);
    counts[g] += set.counts()[i];
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    EXPECT_EQ(counts[g], groups.count[g]);
    EXPECT_NEAR(groups.mean[g][1], double(groups.sum[g][1]) / groups.count[g], 1e-4);
  }
  EXPECT_EQ(dibtool::GroupColors(set).cell_bits, 8) << "a few thousand colours stay apart";
}

// The whole choice against MedianCut's own table: far less error on shading.
TEST(ChosenPaletteTest, TheChosenTableBeatsMedianCutsOnAShadedImage) {
  const TestImage image = PhotoLike(160, 120);
  for (WORD nColors : {16, 256}) {
    const std::vector<Rgb> plain = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), nColors).colors;
    const std::vector<Rgb> chosen = Chosen(image, nColors);
    ASSERT_LE(chosen.size(), nColors);
    std::vector<uint8_t> indices;
    EXPECT_LT(Total(Map(image, chosen, false, indices)), Total(Map(image, plain, false, indices)) * 0.8)
        << nColors << " colours";
  }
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
    const std::vector<Rgb> start = dibtool::CutColorSpace(dibtool::BuildHistogram(image.rows()), nColors).colors;
    const dibtool::AssignedPalette refined = dibtool::RefineOnColorSet(set, dibtool::GroupColors(set, 6), start);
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
  // The share of white should be 100 / 255, about 1606 of 4096 pixels. The tolerance of 2 levels
  // allows some 32 pixels either way.
  EXPECT_NEAR(white * 255, 100, 2);
  // Black alone costs 100 * 100 = 10000 per pixel. With 39 percent white, each 155 off, the mean
  // is about 15500: diffusion gives up accuracy per pixel for the mean of the area.
  EXPECT_GT(diffused.red, 100.0 * 100.0) << "each pixel is farther off than black alone";
  EXPECT_NEAR(diffused.red, diffused.blue, 1e-9);
}

TEST(PixelMappingTest, TheErrorIsThatOfEachChannel) {
  TestImage image(2, 1);
  image.set(0, 0, {10, 0, 0});
  image.set(1, 0, {0, 0, 4});
  std::vector<uint8_t> indices;
  const dibtool::ChannelErrors errors = Map(image, {{0, 0, 0}}, false, indices);
  // The error is the mean of the squares over the pixels: 10 * 10 / 2 = 50 for red and 4 * 4 / 2 =
  // 8 for blue. The one-entry palette forces both pixels to black.
  EXPECT_EQ(errors.red, 50);
  EXPECT_EQ(errors.green, 0);
  EXPECT_EQ(errors.blue, 8);
}

}  // namespace
