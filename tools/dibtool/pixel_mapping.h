// Each pixel of an image written as the index of a colour-table entry, and what that costs.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "tools/dibtool/rgb_pixels.h"

namespace dibtool {

struct ChannelErrors {
  double red = 0, green = 0, blue = 0;  // mean squared error per pixel
};

// Rows of one index per pixel, `stride` bytes apart, in the image's row order.
struct IndexRows {
  uint8_t* bits;
  std::size_t stride;
};

namespace mapping_detail {

struct ErrorSums {
  uint64_t sum[3] = {0, 0, 0};

  void add(const uint8_t* bgr, Rgb shown) {
    const int red = bgr[2] - shown.red, green = bgr[1] - shown.green, blue = bgr[0] - shown.blue;
    sum[0] += static_cast<uint64_t>(red * red);
    sum[1] += static_cast<uint64_t>(green * green);
    sum[2] += static_cast<uint64_t>(blue * blue);
  }
  ChannelErrors mean(uint64_t pixels) const {
    if (pixels == 0) return {};
    const double n = static_cast<double>(pixels);
    return {static_cast<double>(sum[0]) / n, static_cast<double>(sum[1]) / n, static_cast<double>(sum[2]) / n};
  }
};

inline uint8_t Clamp(int level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

}  // namespace mapping_detail

// Each pixel becomes the entry `entry_of(bgr)` names for it: the pixel's blue, green and red
// bytes in, an index out. The function is a template argument, called inline.
template <typename EntryOf>
ChannelErrors MapPixels(const RgbRows& image, std::span<const Rgb> palette, const EntryOf& entry_of, IndexRows out) {
  mapping_detail::ErrorSums errors;
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    uint8_t* lpIndex = out.bits + y * out.stride;
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      const uint8_t index = entry_of(lpPixel);
      lpIndex[x] = index;
      errors.add(lpPixel, palette[index]);
    }
  }
  return errors.mean(image.pixels());
}

// The same with the error of each pixel spread onto its neighbours not yet mapped
// (Floyd-Steinberg: 7/16 ahead, 3/16, 5/16 and 1/16 on the next row), so areas keep their
// mean colour; `nearest(rgb)` gives the entry of a colour. Gives the mean squared error
// against the image's own pixels.
template <typename Nearest>
ChannelErrors MapPixelsDithered(const RgbRows& image, std::span<const Rgb> palette, const Nearest& nearest,
                                IndexRows out) {
  using mapping_detail::Clamp;
  mapping_detail::ErrorSums errors;
  // The error carried to each pixel of this row and the next, in 16ths, one column of
  // margin on either side; three channels a column.
  std::vector<int> here(3 * (image.width + 2), 0), next(here.size(), 0);
  for (uint32_t n = 0; n < image.height; ++n) {
    const uint32_t y = image.height - 1 - n;  // from the top of the picture down
    const uint8_t* lpPixel = image.row(y);
    uint8_t* lpIndex = out.bits + y * out.stride;
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      int* carried = &here[3 * (x + 1)];
      const Rgb wanted = {Clamp(lpPixel[2] + carried[0] / 16), Clamp(lpPixel[1] + carried[1] / 16),
                          Clamp(lpPixel[0] + carried[2] / 16)};
      const uint8_t index = nearest(wanted);
      lpIndex[x] = index;
      const Rgb shown = palette[index];
      errors.add(lpPixel, shown);
      const int diff[3] = {wanted.red - shown.red, wanted.green - shown.green, wanted.blue - shown.blue};
      int* below = &next[3 * (x + 1)];
      for (int c = 0; c < 3; ++c) {
        carried[3 + c] += 7 * diff[c];
        below[c - 3] += 3 * diff[c];
        below[c] += 5 * diff[c];
        below[c + 3] += diff[c];
      }
    }
    std::swap(here, next);
    std::fill(next.begin(), next.end(), 0);
  }
  return errors.mean(image.pixels());
}

}  // namespace dibtool
