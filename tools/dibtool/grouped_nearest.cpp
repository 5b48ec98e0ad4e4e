#include "tools/dibtool/grouped_nearest.h"

#include <cmath>

#include "tools/dibtool/nearest_centre.h"

namespace dibtool {
namespace {

// Covers the rounding of single precision in the distances from a group's mean, which
// need not lie on whole levels (the distances themselves are at most 195075).
constexpr float kSlack = 0.05f;

}  // namespace

std::vector<uint8_t> NearestEntries(const ImageColorSet& set, const ColorGroups& groups, std::span<const Rgb> palette) {
  std::vector<std::array<float, 3>> entries;
  for (const Rgb& entry : palette) entries.push_back({float(entry.red), float(entry.green), float(entry.blue)});
  const NearestCentre nearest(entries);
  std::vector<uint8_t> entry_of(set.size());
  if (groups.cell_bits == 8) {
    // Each colour its own group, on whole levels: the distances are exact.
    for (std::size_t i = 0; i < set.size(); ++i)
      entry_of[i] = static_cast<uint8_t>(nearest(groups.mean[groups.group_of[i]]).index);
    return entry_of;
  }
  // Each group's candidates, found when its first colour comes: its nearest entry alone
  // where the next lies farther by more than twice the radius.
  constexpr uint32_t kUnknown = UINT32_MAX;
  std::vector<uint32_t> first(groups.size(), kUnknown), count(groups.size(), 0);
  std::vector<uint8_t> candidates;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const uint32_t g = groups.group_of[i];
    if (first[g] == kUnknown) {
      first[g] = static_cast<uint32_t>(candidates.size());
      const NearestCentre::Found found = nearest(groups.mean[g]);
      const float limit = std::sqrt(found.distance) + 2 * groups.radius[g] + kSlack;
      if (limit * limit < found.second) {
        candidates.push_back(static_cast<uint8_t>(found.index));
      } else {
        nearest.AppendWithin(groups.mean[g], limit * limit, candidates);
      }
      count[g] = static_cast<uint32_t>(candidates.size()) - first[g];
    }
    if (count[g] == 1) {
      entry_of[i] = candidates[first[g]];
      continue;
    }
    const Rgb color = set.colors()[i];
    uint8_t best_index = 0;
    uint32_t best = UINT32_MAX;
    for (uint32_t k = first[g]; k < first[g] + count[g]; ++k) {
      const uint32_t distance = SquaredDistance(color, palette[candidates[k]]);
      if (distance < best) best = distance, best_index = candidates[k];
    }
    entry_of[i] = best_index;
  }
  return entry_of;
}

}  // namespace dibtool
