// Each pixel of an image written as the index of a colour-table entry, and what that costs.
#pragma once

#include <functional>
#include <span>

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

using NearestEntry = std::function<uint8_t(Rgb)>;

// Each pixel becomes the entry `nearest` names for it. With `bDither` the error of each
// pixel is spread onto its neighbours not yet mapped (Floyd-Steinberg: 7/16 ahead, 3/16,
// 5/16 and 1/16 on the next row), so areas keep their mean colour. Gives the mean squared
// error against the image's own pixels.
ChannelErrors MapPixels(const RgbRows& image, std::span<const Rgb> palette, const NearestEntry& nearest, bool bDither,
                        IndexRows out);

}  // namespace dibtool
