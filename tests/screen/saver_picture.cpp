/*
 * Checks captured pixels against an expected picture. SaverPicture and AllOf scan an area row by
 * row and stop at the first pixel that rules it out. ReadSnapshot decodes the bytes from ReadText
 * into a ScreenImage, the type both checks take.
 */
#include "tests/screen/saver_picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/saver_image.h"

namespace screen_test {

std::optional<Box> SaverPicture(const ScreenImage& screen, const Box& area, double scale) {
  if (screen.width < area.right || screen.height < area.bottom) return std::nullopt;
  // Starts inside out, so that the first image pixel sets all four edges through min and max.
  Box box{area.right, area.bottom, area.left, area.top};
  std::size_t image_pixels = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t pixel = screen.at(x, y);
      if (pixel == 0) continue;
      if (pixel != testing_support::kImageColour) return std::nullopt;
      ++image_pixels;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // A full bounding box proves the rectangle: three pixels in an L span 2 x 2, and 3 is not 4.
  // Smaller boxes pass, as an edge may cut the image; at scale 1.01 the width may reach 41.
  if (image_pixels == 0 || width > std::ceil(kImageWidth * scale) || height > std::ceil(kImageHeight * scale) ||
      image_pixels != static_cast<std::size_t>(width) * height)
    return std::nullopt;
  return box;
}

bool AllOf(const ScreenImage& screen, const Box& area, uint32_t colour) {
  if (screen.width < area.right || screen.height < area.bottom) return false;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (screen.at(x, y) != colour) return false;
  return true;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows bottom up, each padded to four bytes.
ScreenImage ReadSnapshot(const std::filesystem::path& file) {
  const std::string bytes = ReadText(file);
  const auto number = [&](std::size_t at, std::size_t size) {
    uint32_t value = 0;
    // Lowest byte first; the uint8_t cast keeps bytes from 0x80 up from sign-extending over the
    // higher ones.
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
  };
  // The length is tested first, as number() indexes the bytes directly.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || number(28, 2) != 24) return {};
  ScreenImage image{static_cast<int>(number(18, 4)), static_cast<int>(number(22, 4)), {}};
  const std::size_t offset = number(10, 4);
  // Five pixels take 15 bytes, padded to 16.
  const std::size_t row = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
  if (bytes.size() < offset + row * image.height) return {};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = offset + row * (image.height - 1 - y) + 3 * static_cast<std::size_t>(x);
      image.pixels.push_back(number(at, 3));  // blue, green, red: 0x00RRGGBB
    }
  return image;
}

}  // namespace screen_test
