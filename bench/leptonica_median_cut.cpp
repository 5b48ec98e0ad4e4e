/*
 * Runs Leptonica's median cut on a picture held in its own image type. The constructor copies the
 * pixels in and result() converts them back, so run() can be timed without either. The object owns
 * both images.
 */
#include "bench/leptonica_median_cut.h"

#include <leptonica/allheaders.h>

namespace bench {

LeptonicaMedianCut::LeptonicaMedianCut(const std::vector<uint8_t>& rgb, int width, int height)
    : source_(pixCreate(width, height, 32)), width_(width), height_(height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      pixSetRGBPixel(source_, x, y, p[0], p[1], p[2]);
    }
}

LeptonicaMedianCut::~LeptonicaMedianCut() {
  if (reduced_ != nullptr) pixDestroy(&reduced_);
  pixDestroy(&source_);
}

void LeptonicaMedianCut::run() {
  // Each run replaces the previous result, which would leak if it were not freed first.
  if (reduced_ != nullptr) pixDestroy(&reduced_);
  reduced_ = pixMedianCutQuant(source_, 0);
}

std::vector<uint8_t> LeptonicaMedianCut::result() const {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
  // Without a result the picture comes back all black, at full size.
  if (reduced_ == nullptr) return rgb;
  PIX* full = pixRemoveColormap(reduced_, REMOVE_CMAP_TO_FULL_COLOR);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      l_int32 r, g, b;
      pixGetRGBPixel(full, x, y, &r, &g, &b);
      uint8_t* q = rgb.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
      q[0] = static_cast<uint8_t>(r), q[1] = static_cast<uint8_t>(g), q[2] = static_cast<uint8_t>(b);
    }
  pixDestroy(&full);
  return rgb;
}

}  // namespace bench
