// Better colours for the boxes of a median cut: each colour the true mean of the image's
// pixels in its box, new colours where boxes emptied (up to nColors), then refining passes, each pixel to its nearest
// colour and each colour to the mean of its pixels, until the error stops falling.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/dibtool/median_cut_palette.h"

namespace dibtool {

// The passes stop once one lowers the squared error by less than this share of it, and
// after kMaxRefiningPasses at the most.
constexpr double kLeastUsefulGain = 1e-4;
constexpr int kMaxRefiningPasses = 40;

struct RefinedPalette {
  std::vector<Rgb> colors;
  int passes = 0;  // refining passes run after the box means
};

RefinedPalette RefinePalette(const RgbRows& image, const CutPalette& cut, std::size_t nColors);

}  // namespace dibtool
