// The colour histogram that MedianCut reduces: 32768 cells of 5 bits per channel.
#pragma once

#include <vector>

#include "tools/dibtool/rgb_pixels.h"
#include "win16/windows.h"

namespace dibtool {

constexpr int kHistogramCells = 32768;
constexpr WORD kHistogramCellLimit = 32767;

constexpr WORD HistogramCell(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<WORD>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

struct ColorHistogram {
  std::vector<WORD> cells = std::vector<WORD>(kHistogramCells, 0);
  LONG lPixels = 0;  // the sum of the cells, as MedianCut takes it
};

// Each cell counts the image's pixels of its colour, up to 32767, where it stays.
ColorHistogram BuildHistogram(const RgbRows& image);

}  // namespace dibtool
