// The passes work on the image's pixels grouped in cells of 6 bits per channel: a cell
// keeps its pixels' count, sums and sum of squares, so the squared error of giving all its
// pixels one colour is exact, and a pass costs the occupied cells rather than the pixels.
// A 6-bit cell lies inside one cell of the 5-bit histogram, and so inside one box.
#include "tools/dibtool/palette_refinement.h"

#include <algorithm>

#include "tools/dibtool/nearest_color.h"

namespace dibtool {
namespace {

constexpr int kGridCells = 1 << 18;
// A pass asks for the nearest colour once a group: coarse cells, each found at little cost.
constexpr int kAssignCellBits = 4;

struct PixelGroup {
  uint64_t count = 0;
  uint64_t sum[3] = {0, 0, 0};  // red, green, blue
  uint64_t sum_of_squares = 0;

  void add(const PixelGroup& other) {
    count += other.count;
    for (int c = 0; c < 3; ++c) sum[c] += other.sum[c];
    sum_of_squares += other.sum_of_squares;
  }
  Rgb mean() const {
    const auto level = [&](int c) { return static_cast<uint8_t>((sum[c] + count / 2) / count); };
    return {level(0), level(1), level(2)};
  }
  // The squared error of all the group's pixels shown as `color`.
  double error(Rgb color) const {
    const double q[3] = {double(color.red), double(color.green), double(color.blue)};
    double e = double(sum_of_squares);
    for (int c = 0; c < 3; ++c) e += -2.0 * q[c] * double(sum[c]) + double(count) * q[c] * q[c];
    return e;
  }
};

int GridCell(const uint8_t* bgr) { return ((bgr[2] >> 2) << 12) | ((bgr[1] >> 2) << 6) | (bgr[0] >> 2); }

// The occupied cells of the grid, each with the 5-bit histogram cell it lies in.
std::vector<std::pair<PixelGroup, WORD>> GroupPixels(const RgbRows& image) {
  std::vector<PixelGroup> grid(kGridCells);
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      PixelGroup& group = grid[GridCell(lpPixel)];
      ++group.count;
      for (int c = 0; c < 3; ++c) group.sum[c] += lpPixel[2 - c];
      group.sum_of_squares += lpPixel[0] * lpPixel[0] + lpPixel[1] * lpPixel[1] + lpPixel[2] * lpPixel[2];
    }
  }
  std::vector<std::pair<PixelGroup, WORD>> occupied;
  for (int cell = 0; cell < kGridCells; ++cell) {
    if (grid[cell].count == 0) continue;
    const int red = cell >> 12, green = (cell >> 6) & 63, blue = cell & 63;
    occupied.push_back({grid[cell], static_cast<WORD>(((red >> 1) << 10) | ((green >> 1) << 5) | (blue >> 1))});
  }
  return occupied;
}

// Each colour the mean of the groups it is given; a colour given none keeps its value.
std::vector<Rgb> Means(const std::vector<PixelGroup>& members, const std::vector<Rgb>& previous) {
  std::vector<Rgb> colors = previous;
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (members[i].count != 0) colors[i] = members[i].mean();
  return colors;
}

// Gives each group to the colour nearest its mean, the colour that gives its pixels the
// least error: the total squared error and each colour's groups.
double Assign(const std::vector<std::pair<PixelGroup, WORD>>& groups, const std::vector<Rgb>& colors,
              std::vector<PixelGroup>& members) {
  const NearestColorSearch nearest(colors, kAssignCellBits);
  members.assign(colors.size(), PixelGroup{});
  double error = 0;
  for (const auto& [group, cell] : groups) {
    const uint8_t index = nearest(group.mean());
    members[index].add(group);
    error += group.error(colors[index]);
  }
  return error;
}

// Colours for the boxes that emptied, so that a table is not left short of what was asked
// for: the means of the groups that gain most from a colour of their own.
void FillEmptySlots(const std::vector<std::pair<PixelGroup, WORD>>& groups, std::size_t nColors,
                    std::vector<Rgb>& colors) {
  if (colors.empty() || colors.size() >= nColors) return;
  const NearestColorSearch nearest(colors, kAssignCellBits);
  std::vector<std::pair<double, Rgb>> gains;
  for (const auto& [group, cell] : groups) {
    const Rgb mean = group.mean();
    const double gain = group.error(colors[nearest(mean)]) - group.error(mean);
    if (gain > 0) gains.push_back({gain, mean});
  }
  const std::size_t added = std::min(nColors - colors.size(), gains.size());
  std::partial_sort(gains.begin(), gains.begin() + static_cast<std::ptrdiff_t>(added), gains.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < added; ++i) colors.push_back(gains[i].second);
}

}  // namespace

RefinedPalette RefinePalette(const RgbRows& image, const CutPalette& cut, std::size_t nColors) {
  RefinedPalette refined;
  const auto groups = GroupPixels(image);
  std::vector<PixelGroup> members(cut.colors.size());
  for (const auto& [group, cell] : groups)
    if (cut.cell_color[cell] != kNoColor) members[cut.cell_color[cell]].add(group);
  refined.colors = Means(members, cut.colors);
  FillEmptySlots(groups, nColors, refined.colors);
  double error = Assign(groups, refined.colors, members);
  while (refined.passes < kMaxRefiningPasses) {
    const std::vector<Rgb> next = Means(members, refined.colors);
    std::vector<PixelGroup> next_members;
    const double next_error = Assign(groups, next, next_members);
    if (!(next_error < error)) break;
    refined.colors = next;
    ++refined.passes;
    if (!(next_error < error * (1.0 - kLeastUsefulGain))) break;
    error = next_error;
    members = std::move(next_members);
  }
  return refined;
}

}  // namespace dibtool
