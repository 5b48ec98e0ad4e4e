/*
 * Counts an image's pixels by colour and then sums the cells, so where a cell has stopped at its
 * limit, lPixels is less than the number of pixels.
 */
#include "tools/dibtool/color_histogram.h"

namespace dibtool {

ColorHistogram BuildHistogram(const RgbRows& image) {
  ColorHistogram histogram;
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      WORD& cell = histogram.cells[HistogramCell(lpPixel[2], lpPixel[1], lpPixel[0])];
      if (cell < kHistogramCellLimit) ++cell;
    }
  }
  for (const WORD cell : histogram.cells) histogram.lPixels += cell;
  return histogram;
}

}  // namespace dibtool
