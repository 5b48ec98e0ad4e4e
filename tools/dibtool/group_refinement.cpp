// A pass seeks a point's nearest centre among all of them only where bounds do not settle it
// (Hamerly's way): each point keeps how far its centre may be and how near any other may
// be; moving centres widen both by how far they moved. A point stays with its centre when
// that centre is nearer than the bound on the others, or nearer than half the distance to
// the centre's own nearest neighbour.
#include "tools/dibtool/group_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/dibtool/nearest_centre.h"

namespace dibtool {
namespace {

struct CentreSums {
  uint64_t count = 0;
  std::array<uint64_t, 3> sum{};
};

float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return (dr * dr + dg * dg) + db * db;
}

class Assignment {
 public:
  explicit Assignment(const ColorGroups& groups)
      : groups_(groups), centre_of_(groups.size()), others_(groups.size(), 0.0f) {}

  // Gives each point its nearest centre; `moved` says how far each centre moved since the
  // last call (empty on the first). The error of the points at their centres, summed.
  double assign(const std::vector<std::array<float, 3>>& centres, const std::vector<float>& moved) {
    const NearestCentre nearest(centres);
    std::vector<float> half_gap(centres.size());
    for (std::size_t c = 0; c < centres.size(); ++c) half_gap[c] = 0.5f * std::sqrt(nearest(centres[c]).second);
    float most = 0, next_most = 0;  // the two farthest moves
    std::size_t farthest = centres.size();
    for (std::size_t c = 0; c < moved.size(); ++c) {
      if (moved[c] > most) {
        next_most = most, most = moved[c], farthest = c;
      } else {
        next_most = std::max(next_most, moved[c]);
      }
    }
    sums_.assign(centres.size(), CentreSums{});
    changed_ = 0;
    double error = 0;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      uint32_t& centre = centre_of_[g];
      float squared = 0;
      bool settled = !moved.empty();
      if (settled) {
        others_[g] -= centre == farthest ? next_most : most;
        squared = Distance(groups_.mean[g], centres[centre]);
        const float bound = std::max(half_gap[centre], others_[g]);
        settled = squared <= bound * bound;
      }
      if (!settled) {
        const NearestCentre::Found found = nearest(groups_.mean[g]);
        if (found.index != centre || moved.empty()) ++changed_;
        centre = found.index;
        squared = found.distance;
        others_[g] = std::sqrt(found.second);
      }
      error += double(groups_.count[g]) * squared;
      CentreSums& s = sums_[centre];
      s.count += groups_.count[g];
      for (int c = 0; c < 3; ++c) s.sum[c] += groups_.sum[g][c];
    }
    return error;
  }

  // Each centre the mean of its points' pixels; a centre given none stays where it is.
  std::vector<std::array<float, 3>> means(const std::vector<std::array<float, 3>>& previous) const {
    std::vector<std::array<float, 3>> centres = previous;
    for (std::size_t i = 0; i < centres.size(); ++i) {
      if (sums_[i].count == 0) continue;
      const auto n = static_cast<double>(sums_[i].count);
      for (int c = 0; c < 3; ++c) centres[i][c] = static_cast<float>(static_cast<double>(sums_[i].sum[c]) / n);
    }
    return centres;
  }

  std::size_t changed() const { return changed_; }

 private:
  const ColorGroups& groups_;
  std::vector<uint32_t> centre_of_;
  std::vector<float> others_;  // how near any centre but its own may be to each point
  std::vector<CentreSums> sums_;
  std::size_t changed_ = 0;
};

}  // namespace

RefinedCentres RefineOnGroups(const ColorGroups& groups, std::vector<std::array<float, 3>> centres) {
  Assignment assignment(groups);
  const double start = assignment.assign(centres, {});
  RefinedCentres refined{std::move(centres), start, start, 0};
  while (refined.passes < kMaxGroupPasses) {
    std::vector<std::array<float, 3>> next = assignment.means(refined.centres);
    std::vector<float> moved(next.size());
    for (std::size_t c = 0; c < next.size(); ++c) moved[c] = std::sqrt(Distance(next[c], refined.centres[c]));
    const double error = assignment.assign(next, moved);
    // The means lower the error of the last assignment and the new one lowers it again;
    // rounding in single precision can undo that where almost nothing moves, so a pass
    // that is no better is not taken.
    if (!(error < refined.error)) break;
    const bool worth_another = assignment.changed() != 0 && error < refined.error * (1.0 - kLeastUsefulGain);
    refined.centres = std::move(next);
    refined.error = error;
    ++refined.passes;
    if (!worth_another) break;
  }
  return refined;
}

}  // namespace dibtool
