// A first colour table for the weighted points of an image's colours: starting from one box
// that holds them all, the box whose points lie farthest from their mean (the largest
// squared error) is cut in two, along the axis and at the level where the cut removes the
// most of that error, until there are as many boxes as colours asked for or no box can be
// cut. Each box's colour is the mean of its pixels. Cuts by error rather than by count give
// the colours to where the error is, as the passes that follow measure it.
#pragma once

#include <array>
#include <vector>

#include "tools/dibtool/color_groups.h"

namespace dibtool {

// The means of the boxes, in the order the boxes were made (at most nColors of them, fewer
// when the points are fewer).
std::vector<std::array<float, 3>> SplitByError(const ColorGroups& groups, std::size_t nColors);

}  // namespace dibtool
