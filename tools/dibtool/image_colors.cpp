/*
 * Collects an image's distinct colours in one scan, with a bit for each 24-bit value to tell those
 * already seen, and gives up once there are too many.
 */
#include "tools/dibtool/image_colors.h"

namespace dibtool {

std::optional<std::vector<Rgb>> DistinctColors(const RgbRows& image, std::size_t most) {
  std::vector<bool> seen(std::size_t{1} << 24);
  std::vector<Rgb> colors;
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) {
      const std::size_t key = (std::size_t{lpPixel[2]} << 16) | (std::size_t{lpPixel[1]} << 8) | lpPixel[0];
      if (seen[key]) continue;
      // Tested before adding, so exactly `most` colours still pass.
      if (colors.size() == most) return std::nullopt;
      seen[key] = true;
      colors.push_back({lpPixel[2], lpPixel[1], lpPixel[0]});
    }
  }
  return colors;
}

}  // namespace dibtool
