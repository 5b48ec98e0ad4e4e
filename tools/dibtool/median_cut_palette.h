// One MedianCut run over the whole colour space, with the box that each colour stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/dibtool/color_histogram.h"

namespace dibtool {

constexpr int16_t kNoColor = -1;

struct CutPalette {
  std::vector<Rgb> colors;  // as MedianCut wrote them: levels times 8
  // For each histogram cell, the colour whose box holds it; kNoColor for the cells of no box.
  std::vector<int16_t> cell_color = std::vector<int16_t>(kHistogramCells, kNoColor);
};

// The number of MedianCut calls of a run to nColors colours on a histogram rich enough that
// no box empties early: every box of 2 colours or more splits into two of half as many.
WORD ExpectedMedianCutCalls(WORD nColors);

// Runs MedianCut from a fresh start (nRecursion and nCTIndex 0) with nMaxRecursion set to
// the expected calls; the progress goes to hDlg as the caller has set it.
CutPalette CutColorSpace(const ColorHistogram& histogram, WORD nColors);

}  // namespace dibtool
