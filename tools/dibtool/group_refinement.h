// Refining passes of a colour table on the weighted points of an image's colours (k-means):
// each point to its nearest colour, each colour to the mean of its points' pixels, until no
// point changes colour, the error falls by less than kLeastUsefulGain of it, or after
// kMaxGroupPasses. The error is that of the points' pixels shown at their points' means
// (what the colours can change); no pass raises it.
#pragma once

#include <array>
#include <vector>

#include "tools/dibtool/color_groups.h"

namespace dibtool {

constexpr double kLeastUsefulGain = 1e-4;
// On the benchmark's photographs a fourth pass lowers the error by less than 0.4 %.
constexpr int kMaxGroupPasses = 3;

struct RefinedCentres {
  std::vector<std::array<float, 3>> centres;
  double start_error = 0;  // with the centres given
  double error = 0;
  int passes = 0;  // that moved the centres
};

RefinedCentres RefineOnGroups(const ColorGroups& groups, std::vector<std::array<float, 3>> centres);

}  // namespace dibtool
