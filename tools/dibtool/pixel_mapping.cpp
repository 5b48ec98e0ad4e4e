/*
 * Walks the image from its top row down, writes a palette index for each pixel and sums the
 * squared error of that choice. The error is measured against the image's own pixel, even where
 * dithering made the search look for a shifted colour. Two rows of carried error, swapped after
 * each image row, take the dithering remainder to pixels still to come.
 */
#include "tools/dibtool/pixel_mapping.h"

#include <algorithm>
#include <vector>

namespace dibtool {
namespace {

// A pixel adds at most 255 * 255 = 65025 to a channel, so 64 bits have ample room.
struct ErrorSums {
  uint64_t sum[3] = {0, 0, 0};

  void add(const uint8_t* bgr, Rgb shown) {
    const int red = bgr[2] - shown.red, green = bgr[1] - shown.green, blue = bgr[0] - shown.blue;
    sum[0] += static_cast<uint64_t>(red * red);
    sum[1] += static_cast<uint64_t>(green * green);
    sum[2] += static_cast<uint64_t>(blue * blue);
  }
  ChannelErrors mean(uint64_t pixels) const {
    // An image without pixels costs nothing; dividing would give NaN.
    if (pixels == 0) return {};
    const double n = static_cast<double>(pixels);
    return {static_cast<double>(sum[0]) / n, static_cast<double>(sum[1]) / n, static_cast<double>(sum[2]) / n};
  }
};

uint8_t Clamp(int level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

// The rows from the top of the picture down: a bottom-up image's last row first.
uint32_t RowFromTop(const RgbRows& image, uint32_t n) { return image.height - 1 - n; }

}  // namespace

ChannelErrors MapPixels(const RgbRows& image, std::span<const Rgb> palette, const NearestEntry& nearest, bool bDither,
                        IndexRows out) {
  ErrorSums errors;
  // The error carried to each pixel of this row and the next, in 16ths, one column of
  // margin on either side; three channels a column.
  std::vector<int> here(3 * (image.width + 2), 0), next(here.size(), 0);
  for (uint32_t n = 0; n < image.height; ++n) {
    const uint32_t y = RowFromTop(image, n);
    const uint8_t* lpPixel = image.row(y);
    uint8_t* lpIndex = out.bits + y * out.stride;
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      Rgb wanted = {lpPixel[2], lpPixel[1], lpPixel[0]};
      int* carried = &here[3 * (x + 1)];
      // Clamped before narrowing: level 250 with 160 sixteenths carried makes 260, which is taken
      // as 255 and not wrapped to 4.
      if (bDither)
        wanted = {Clamp(wanted.red + carried[0] / 16), Clamp(wanted.green + carried[1] / 16),
                  Clamp(wanted.blue + carried[2] / 16)};
      const uint8_t index = nearest(wanted);
      lpIndex[x] = index;
      const Rgb shown = palette[index];
      errors.add(lpPixel, shown);
      if (!bDither) continue;
      const int diff[3] = {wanted.red - shown.red, wanted.green - shown.green, wanted.blue - shown.blue};
      int* below = &next[3 * (x + 1)];
      for (int c = 0; c < 3; ++c) {
        // A difference of 16 carries 112, 48, 80 and 16 sixteenths, that is 7, 3, 5 and 1 levels.
        // At the first and last column some shares land in the margin and are dropped.
        carried[3 + c] += 7 * diff[c];
        below[c - 3] += 3 * diff[c];
        below[c] += 5 * diff[c];
        below[c + 3] += diff[c];
      }
    }
    if (bDither) {
      std::swap(here, next);
      std::fill(next.begin(), next.end(), 0);
    }
  }
  return errors.mean(image.pixels());
}

}  // namespace dibtool
