#include "gdi/static_colors.h"

#include <algorithm>

#include "gdi/vga_colors.h"

namespace platform::gdi {
namespace {

// The static colours are the VGA's sixteen with four more between its dark and its bright
// halves (blue, green, red): two pale tints after the dark colours ...
constexpr std::array<RGBQUAD, 2> kPaleTints{{{192, 220, 192, 0}, {240, 202, 166, 0}}};
// ... and a cream and a grey before dark grey and the bright colours.
constexpr std::array<RGBQUAD, 2> kCreamAndGrey{{{240, 251, 255, 0}, {164, 160, 160, 0}}};

}  // namespace

std::span<const RGBQUAD> StartingSystemPalette() {
  static const std::array<RGBQUAD, kSystemPaletteSize> palette = [] {
    std::array<RGBQUAD, kSystemPaletteSize> colors{};
    auto at = colors.begin();
    at = std::copy_n(kVgaColors.begin(), 8, at);
    std::copy(kPaleTints.begin(), kPaleTints.end(), at);
    at = colors.end() - kStaticColorsAtEachEnd;
    at = std::copy(kCreamAndGrey.begin(), kCreamAndGrey.end(), at);
    std::copy_n(kVgaColors.begin() + 8, 8, at);
    return colors;
  }();
  return palette;
}

}  // namespace platform::gdi
