// The last refining passes of a colour table, on the image's distinct colours themselves:
// each colour to its nearest entry, each entry to the mean of its pixels, until the error
// stops falling. Unlike the passes on groups of colours (group_refinement.h), every colour
// goes where it is nearest, and the entry of each is known at the end.
#pragma once

#include <vector>

#include "tools/dibtool/color_groups.h"
#include "tools/dibtool/image_color_set.h"

namespace dibtool {

// On the benchmark's photographs the first pass lowers the error by 0.5 to 1.6 %, a second
// by 0.3 to 0.6 % more; each adds a search of every colour, about a sixth of a whole run.
constexpr int kMaxColorSetPasses = 1;

struct AssignedPalette {
  std::vector<Rgb> colors;
  std::vector<uint8_t> entry_of;  // for each colour of the set, its nearest entry
  double error = 0;               // the squared error of the pixels shown so, summed
  int passes = 0;
};

// Starts from `colors` (1 to 256), which stays the table where no pass lowers the error;
// `groups` are those of `set`, through which the nearest entries are found.
AssignedPalette RefineOnColorSet(const ImageColorSet& set, const ColorGroups& groups, std::vector<Rgb> colors);

}  // namespace dibtool
