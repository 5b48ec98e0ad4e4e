#include "gdi/vga_colors.h"

#include <algorithm>
#include <vector>

namespace platform::gdi {

std::span<const RGBQUAD> VgaColorTable() { return kVgaColors; }

namespace {

uint8_t Search(int red, int green, int blue) {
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

// The colour cube in cells of 4 x 4 x 4 colours, each the index of the nearest VGA colour
// of all its colours, kMixed where they differ, kUnknown until first asked. The colours
// nearest to one VGA colour (ties to the lower index) form a convex region, so a cell whose
// eight corners share their nearest colour has it throughout.
constexpr uint8_t kUnknown = 0xFF;
constexpr uint8_t kMixed = 0xFE;
constexpr int kCellBits = 2;
constexpr int kCellsASide = 256 >> kCellBits;

uint8_t CellColor(int red, int green, int blue) {
  constexpr int kLast = (1 << kCellBits) - 1;
  const uint8_t first = Search(red, green, blue);
  for (int corner = 1; corner < 8; ++corner)
    if (Search(red + (corner & 1 ? kLast : 0), green + (corner & 2 ? kLast : 0), blue + (corner & 4 ? kLast : 0)) !=
        first)
      return kMixed;
  return first;
}

}  // namespace

uint8_t NearestVgaColor(Rgb rgb) {
  static std::vector<uint8_t> cells(kCellsASide * kCellsASide * kCellsASide, kUnknown);
  const int red = static_cast<int>(rgb >> 16 & 0xFF);
  const int green = static_cast<int>(rgb >> 8 & 0xFF);
  const int blue = static_cast<int>(rgb & 0xFF);
  uint8_t& cell = cells[static_cast<std::size_t>(
      ((red >> kCellBits) * kCellsASide + (green >> kCellBits)) * kCellsASide + (blue >> kCellBits))];
  if (cell == kUnknown) {
    constexpr int kCorner = ~((1 << kCellBits) - 1);
    cell = CellColor(red & kCorner, green & kCorner, blue & kCorner);
  }
  return cell != kMixed ? cell : Search(red, green, blue);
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
