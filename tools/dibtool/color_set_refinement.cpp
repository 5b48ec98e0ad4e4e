/*
 * Improves a colour table by giving each distinct colour to its nearest entry and moving each
 * entry to the mean of its pixels. Assign does the first half and leaves sums from which Means
 * does the second, so the sums kept must always belong to the best table so far.
 */
#include "tools/dibtool/color_set_refinement.h"

#include <array>

#include "tools/dibtool/group_refinement.h"
#include "tools/dibtool/grouped_nearest.h"

namespace dibtool {
namespace {

// Weighted by pixels, not by colours: a colour of 100 pixels pulls its entry 100 times as hard as
// one of a single pixel.
struct EntrySums {
  uint64_t count = 0;
  std::array<uint64_t, 3> sum{};
};

// Gives each colour of the set to its nearest entry: the entries, the error and the sums
// that the next table's means come from.
AssignedPalette Assign(const ImageColorSet& set, const ColorGroups& groups, std::vector<Rgb> colors,
                       std::vector<EntrySums>& sums) {
  AssignedPalette assigned{std::move(colors), {}, 0, 0};
  assigned.entry_of = NearestEntries(set, groups, assigned.colors);
  sums.assign(assigned.colors.size(), EntrySums{});
  uint64_t error = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Rgb color = set.colors()[i];
    const uint32_t count = set.counts()[i];
    const uint8_t entry = assigned.entry_of[i];
    error += uint64_t{count} * SquaredDistance(color, assigned.colors[entry]);
    EntrySums& s = sums[entry];
    s.count += count;
    s.sum[0] += uint64_t{count} * color.red;
    s.sum[1] += uint64_t{count} * color.green;
    s.sum[2] += uint64_t{count} * color.blue;
  }
  assigned.error = static_cast<double>(error);
  return assigned;
}

std::vector<Rgb> Means(const std::vector<EntrySums>& sums, const std::vector<Rgb>& previous) {
  std::vector<Rgb> colors = previous;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const EntrySums& s = sums[i];
    // An entry that no colour chose keeps its previous colour, which also avoids dividing by 0.
    if (s.count == 0) continue;
    // Adding half the count rounds to the nearest level: a sum of 7 over 2 pixels gives (7 + 1) /
    // 2 = 4.
    const auto level = [&](int c) { return static_cast<uint8_t>((s.sum[c] + s.count / 2) / s.count); };
    colors[i] = {level(0), level(1), level(2)};
  }
  return colors;
}

}  // namespace

AssignedPalette RefineOnColorSet(const ImageColorSet& set, const ColorGroups& groups, std::vector<Rgb> colors) {
  std::vector<EntrySums> sums;
  AssignedPalette best = Assign(set, groups, std::move(colors), sums);
  while (best.passes < kMaxColorSetPasses) {
    std::vector<EntrySums> next_sums;
    AssignedPalette next = Assign(set, groups, Means(sums, best.colors), next_sums);
    // A table that is no better is dropped together with its entries, so the result's colours,
    // entries and error belong together.
    if (!(next.error < best.error)) break;
    // Measured before `best` is replaced: a small gain is still kept, but ends the passes.
    const bool worth_another = next.error < best.error * (1.0 - kLeastUsefulGain);
    next.passes = best.passes + 1;
    best = std::move(next);
    sums = std::move(next_sums);
    if (!worth_another) break;
  }
  return best;
}

}  // namespace dibtool
