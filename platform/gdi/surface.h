// A drawing surface: rows of pixels in one of the formats GDI draws into (1, 4 and 8-bit
// indices into a colour table, 24-bit blue-green-red, 32-bit 0x00RRGGBB), and the pixel
// operations every drawing call is built from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/screen.h"
#include "win16/gdi.h"

namespace platform::gdi {

using Rect = ScreenRect;

Rect Intersect(const Rect& a, const Rect& b);
bool IsEmpty(const Rect& rect);

struct Surface {
  uint8_t* top = nullptr;  // first byte of the top row
  ptrdiff_t stride = 0;    // bytes from one row to the next one down; negative for bottom-up
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;           // 1, 4, 8, 24 or 32
  std::span<const RGBQUAD> colors;  // the colour table of an indexed surface
  // The indices are the display's own: the screen's and its bitmaps' on a palette device,
  // whose colour table is the hardware palette. Copies between such surfaces keep indices.
  bool device_palette = false;

  uint8_t* row(int y) const { return top + static_cast<ptrdiff_t>(y) * stride; }
  bool indexed() const { return bits_per_pixel <= 8; }
  Rect bounds() const { return {0, 0, width, height}; }
};

// 0x00RRGGBB, the form in which GDI carries a colour between surfaces.
using Rgb = uint32_t;
constexpr Rgb ToRgb(COLORREF color) {
  return (static_cast<Rgb>(GetRValue(color)) << 16) | (static_cast<Rgb>(GetGValue(color)) << 8) | GetBValue(color);
}
constexpr COLORREF ToColorRef(Rgb rgb) {
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}
constexpr Rgb QuadToRgb(const RGBQUAD& quad) {
  return (static_cast<Rgb>(quad.rgbRed) << 16) | (static_cast<Rgb>(quad.rgbGreen) << 8) | quad.rgbBlue;
}

// Finds the nearest colour-table entry for a colour; equal distances go to the lowest
// index, so a table without duplicates gives every colour of its own back its own index.
// With `indices`, the entry found stands for indices[entry] (a logical palette's entries
// for the system-palette indices they were realised to).
class ColorMatcher {
 public:
  explicit ColorMatcher(std::span<const RGBQUAD> colors, std::span<const uint8_t> indices = {});
  uint8_t nearest(Rgb rgb);

 private:
  struct CacheEntry {
    uint32_t key = 0;  // rgb | 0x01000000 once filled
    uint8_t index = 0;
  };
  // An entry of a larger table, for a search that starts at the nearest green and stops once
  // the green alone is farther than the best found (the same answer as a search of all).
  struct ByGreen {
    int green, red, blue;
    uint32_t entry;
  };
  std::size_t search(Rgb rgb) const;

  std::span<const RGBQUAD> colors_;
  std::span<const uint8_t> indices_;
  std::vector<ByGreen> by_green_;  // empty for a small table, searched whole
  bool vga_ = false;               // the VGA's sixteen colours in their order: looked up faster
  std::array<CacheEntry, 4096> cache_{};
};

// The index of the entry of `colors` nearest to `rgb`, the lowest of equals; 0 for none.
std::size_t NearestEntry(std::span<const RGBQUAD> colors, Rgb rgb);

// The value a pixel of `surface` holds for `rgb`: its nearest index, or the colour itself.
uint32_t NativePixel(const Surface& surface, Rgb rgb);
Rgb PixelRgb(const Surface& surface, int x, int y);
uint32_t ReadNative(const Surface& surface, int x, int y);
void WriteNative(const Surface& surface, int x, int y, uint32_t value);

// Stores native pixel `x` of a row of any depth; inline, since the transfer engine's loops
// call it for every pixel that they do not copy wholesale.
inline void StorePixel(uint8_t* row, int bits_per_pixel, int x, uint32_t value) {
  switch (bits_per_pixel) {
    case 1: {
      const uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
      row[x >> 3] = static_cast<uint8_t>((row[x >> 3] & ~mask) | ((value & 1u) ? mask : 0));
      break;
    }
    case 4: {
      uint8_t& byte = row[x >> 1];
      byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F))
                     : static_cast<uint8_t>((byte & 0x0F) | (value & 0x0F) << 4);
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(value); break;
    case 24: {
      uint8_t* pixel = row + 3 * static_cast<ptrdiff_t>(x);
      pixel[0] = static_cast<uint8_t>(value);
      pixel[1] = static_cast<uint8_t>(value >> 8);
      pixel[2] = static_cast<uint8_t>(value >> 16);
      break;
    }
    default: std::memcpy(row + 4 * static_cast<ptrdiff_t>(x), &value, 4); break;
  }
}

// Row spans [x0, x1) of row y, already clipped to the surface.
void FillSpan(const Surface& surface, int y, int x0, int x1, uint32_t value);
void InvertSpan(const Surface& surface, int y, int x0, int x1);

}  // namespace platform::gdi
