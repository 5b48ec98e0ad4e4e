#include "tools/dibtool/variance_split.h"

#include <algorithm>
#include <numeric>

namespace dibtool {
namespace {

// The pixels of some points: how many, the sums of their levels and of the squares of
// their points' levels (each point standing at its mean).
struct Moments {
  double count = 0;
  std::array<double, 3> sum{};
  double squares = 0;

  void add(const Moments& other) {
    count += other.count;
    for (int c = 0; c < 3; ++c) sum[c] += other.sum[c];
    squares += other.squares;
  }
  Moments minus(const Moments& other) const {
    Moments left = *this;
    left.count -= other.count;
    for (int c = 0; c < 3; ++c) left.sum[c] -= other.sum[c];
    left.squares -= other.squares;
    return left;
  }
  // The squared error of the pixels shown as their mean.
  double error() const {
    if (count <= 0) return 0;
    return squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / count;
  }
};

Moments MomentsOf(const ColorGroups& groups, std::size_t g) {
  Moments m;
  m.count = groups.count[g];
  for (int c = 0; c < 3; ++c) {
    m.sum[c] = static_cast<double>(groups.sum[g][c]);
    m.squares += m.sum[c] * m.sum[c] / m.count;
  }
  return m;
}

// The points from `first` to `last` of the order, their moments, and whether a cut can part them.
struct Box {
  std::size_t first, last;
  Moments moments;
  bool cuttable = true;
};

struct Cut {
  int axis = -1;
  int level = 0;  // the cells up to this level go to the first part
  double removed = 0;
  Moments first;
};

// The best cut of a box: the cells' moments along each axis, then each level as a cut.
Cut BestCut(const ColorGroups& groups, const std::vector<Moments>& moments, const std::vector<uint32_t>& order,
            const Box& box, std::vector<Moments>& bins) {
  const int levels = 1 << groups.cell_bits;
  bins.assign(3 * static_cast<std::size_t>(levels), Moments{});
  for (std::size_t i = box.first; i < box.last; ++i) {
    const uint32_t g = order[i];
    for (int axis = 0; axis < 3; ++axis) bins[axis * levels + groups.cell[g][axis]].add(moments[g]);
  }
  Cut best;
  const double whole = box.moments.error();
  for (int axis = 0; axis < 3; ++axis) {
    Moments first;
    for (int level = 0; level + 1 < levels; ++level) {
      const Moments& bin = bins[axis * levels + level];
      if (bin.count == 0) continue;
      first.add(bin);
      if (first.count >= box.moments.count) break;
      const double removed = whole - first.error() - box.moments.minus(first).error();
      if (best.axis < 0 || removed > best.removed) best = {axis, level, removed, first};
    }
  }
  return best;
}

}  // namespace

std::vector<std::array<float, 3>> SplitByError(const ColorGroups& groups, std::size_t nColors) {
  std::vector<std::array<float, 3>> means;
  if (groups.size() == 0 || nColors == 0) return means;
  std::vector<uint32_t> order(groups.size());
  std::iota(order.begin(), order.end(), 0u);
  std::vector<Moments> moments(groups.size());
  Box all{0, order.size(), {}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    moments[g] = MomentsOf(groups, g);
    all.moments.add(moments[g]);
  }
  std::vector<Box> boxes = {all};
  std::vector<Moments> bins;
  while (boxes.size() < nColors) {
    // The cuttable box of the largest error, the first of equals.
    std::size_t worst = boxes.size();
    for (std::size_t b = 0; b < boxes.size(); ++b)
      if (boxes[b].cuttable && (worst == boxes.size() || boxes[b].moments.error() > boxes[worst].moments.error()))
        worst = b;
    if (worst == boxes.size()) break;
    Box& box = boxes[worst];
    const Cut cut = box.last - box.first < 2 ? Cut{} : BestCut(groups, moments, order, box, bins);
    if (cut.axis < 0) {
      box.cuttable = false;
      continue;
    }
    const auto middle = std::partition(order.begin() + static_cast<std::ptrdiff_t>(box.first),
                                       order.begin() + static_cast<std::ptrdiff_t>(box.last),
                                       [&](uint32_t g) { return groups.cell[g][cut.axis] <= cut.level; });
    const auto split = static_cast<std::size_t>(middle - order.begin());
    const Box second{split, box.last, box.moments.minus(cut.first)};
    box = {box.first, split, cut.first};
    boxes.push_back(second);
  }
  for (const Box& box : boxes) {
    const Moments& m = box.moments;
    means.push_back({static_cast<float>(m.sum[0] / m.count), static_cast<float>(m.sum[1] / m.count),
                     static_cast<float>(m.sum[2] / m.count)});
  }
  return means;
}

}  // namespace dibtool
