#include "gdi/vga_colors.h"

#include <algorithm>

namespace platform::gdi {

std::span<const RGBQUAD> VgaColorTable() { return kVgaColors; }

uint8_t NearestVgaColor(Rgb rgb) {
  const int red = static_cast<int>(rgb >> 16 & 0xFF);
  const int green = static_cast<int>(rgb >> 8 & 0xFF);
  const int blue = static_cast<int>(rgb & 0xFF);
  uint8_t best = 0;
  int best_distance = INT32_MAX;
  for (std::size_t i = 0; i < kVgaColors.size(); ++i) {
    const int dr = kVgaColors[i].rgbRed - red;
    const int dg = kVgaColors[i].rgbGreen - green;
    const int db = kVgaColors[i].rgbBlue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

bool IsVgaColor(Rgb rgb) { return VgaRgb(NearestVgaColor(rgb)) == (rgb & 0xFFFFFFu); }

bool HoldsVgaColors(const Surface& surface) {
  const auto same = [](const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
  };
  return surface.indexed() && surface.colors.size() == kVgaColors.size() &&
         std::equal(kVgaColors.begin(), kVgaColors.end(), surface.colors.begin(), same);
}

}  // namespace platform::gdi
