// A plain image for the saver to move: every pixel one colour, so that a test can tell
// image from background at any pixel of the screen.
#pragma once

#include <string>

#include "tests/support/bmp_builder.h"

namespace testing_support {

constexpr uint32_t kImageColour = 0x00C08040;  // as the screen holds it: 0x00RRGGBB

inline std::string SolidImageBmp(int width, int height) {
  BmpFile bmp;
  bmp.info.biWidth = width;
  bmp.info.biHeight = height;
  bmp.info.biClrUsed = 2;
  bmp.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{0x40, 0x80, 0xC0, 0}};
  const int row = (width + 3) / 4 * 4;
  bmp.bits = std::string(static_cast<std::size_t>(row) * height, '\1');
  return bmp.bytes();
}

}  // namespace testing_support
