#include "tools/dibtool/color_groups.h"

#include <algorithm>
#include <cmath>

namespace dibtool {

ColorGroups GroupColors(const ImageColorSet& set, int nCellBits) {
  ColorGroups groups;
  groups.cell_bits = nCellBits;
  const int shift = 8 - nCellBits;
  const auto cell_of = [&](Rgb c) -> std::array<uint8_t, 3> {
    return {static_cast<uint8_t>(c.red >> shift), static_cast<uint8_t>(c.green >> shift),
            static_cast<uint8_t>(c.blue >> shift)};
  };
  // Whole levels are cells of one colour each. The set is in the order of red first, so
  // the colours of one red cell come together, and among them a table of the green and blue
  // cells finds each colour's group; an entry left from an earlier red cell is stale.
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> group_in_slab(nCellBits == 8 ? 0 : std::size_t{1} << (2 * nCellBits), kNone);
  groups.group_of.resize(set.size());
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Rgb color = set.colors()[i];
    const uint32_t n = set.counts()[i];
    const std::array<uint8_t, 3> cell = cell_of(color);
    uint32_t g = static_cast<uint32_t>(groups.size());
    if (nCellBits != 8) {
      uint32_t& known = group_in_slab[(uint32_t{cell[1]} << nCellBits) | cell[2]];
      if (known == kNone || groups.cell[known][0] != cell[0]) known = g;
      g = known;
    }
    if (g == groups.size()) {
      groups.cell.push_back(cell);
      groups.count.push_back(0);
      groups.sum.push_back({0, 0, 0});
    }
    groups.group_of[i] = g;
    groups.count[g] += n;
    groups.sum[g][0] += uint64_t{n} * color.red;
    groups.sum[g][1] += uint64_t{n} * color.green;
    groups.sum[g][2] += uint64_t{n} * color.blue;
  }
  groups.mean.resize(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (int c = 0; c < 3; ++c)
      groups.mean[g][c] = static_cast<float>(static_cast<double>(groups.sum[g][c]) / groups.count[g]);
  groups.radius.assign(groups.size(), 0.0f);
  if (nCellBits == 8) return groups;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Rgb color = set.colors()[i];
    const std::array<float, 3>& mean = groups.mean[groups.group_of[i]];
    const float dr = float(color.red) - mean[0], dg = float(color.green) - mean[1], db = float(color.blue) - mean[2];
    float& squared = groups.radius[groups.group_of[i]];
    squared = std::max(squared, (dr * dr + dg * dg) + db * db);
  }
  for (float& radius : groups.radius) radius = std::sqrt(radius);
  return groups;
}

ColorGroups GroupColors(const ImageColorSet& set) {
  return GroupColors(set, set.size() <= kMostUngroupedColors ? 8 : 6);
}

}  // namespace dibtool
