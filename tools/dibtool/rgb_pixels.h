// The pixels that a colour reduction reads: the rows of a 24-bit BI_RGB image.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dibtool {

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Rows of blue, green, red triples, `stride` bytes apart, in the image's own row order.
struct RgbRows {
  const uint8_t* bits;
  uint32_t width;
  uint32_t height;
  std::size_t stride;

  const uint8_t* row(uint32_t y) const { return bits + y * stride; }
  uint64_t pixels() const { return uint64_t{width} * height; }
};

constexpr uint32_t SquaredDistance(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return static_cast<uint32_t>(red * red + green * green + blue * blue);
}

}  // namespace dibtool
