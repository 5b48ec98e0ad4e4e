// Packed DIBs built in memory for tests, and ways to read pixels back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bmp_builder.h"
#include "win16/windows.h"

namespace testing_support {

struct DibShape {
  int width = 0;
  int height = 0;  // negative for top-down rows
  int bits_per_pixel = 8;
  std::vector<RGBQUAD> colors;
  DWORD compression = BI_RGB;
};

// A packed DIB (header, table, bits) whose pixel (x, y), y counted from the top, has
// `value(x, y)`: an index below 24 bits, 0x00RRGGBB at 24.
std::vector<uint8_t> PackedDib(const DibShape& shape, const std::function<uint32_t(int, int)>& value);
// The same in a global block, unlocked; the caller frees it.
HGLOBAL PackedDibBlock(const std::vector<uint8_t>& packed);

const BITMAPINFO* InfoOf(const std::vector<uint8_t>& packed);
const uint8_t* BitsOf(const std::vector<uint8_t>& packed);

// Pixel (x, y), y from the top, of a packed DIB as 0x00RRGGBB.
uint32_t DibPixel(const void* packed, int x, int y);
// Pixel (x, y) of the screen as 0x00RRGGBB.
uint32_t ScreenPixel(int x, int y);

}  // namespace testing_support
