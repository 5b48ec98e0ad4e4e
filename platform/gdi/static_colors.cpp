#include "gdi/static_colors.h"

namespace platform::gdi {
namespace {

// Blue, green, red: black, the dark colours, light grey, two pale tints ...
constexpr std::array<RGBQUAD, kStaticColorsAtEachEnd> kLowStatic{{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {192, 220, 192, 0},
    {240, 202, 166, 0},
}};
// ... and a cream, two greys, the bright colours and white.
constexpr std::array<RGBQUAD, kStaticColorsAtEachEnd> kHighStatic{{
    {240, 251, 255, 0},
    {164, 160, 160, 0},
    {128, 128, 128, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

}  // namespace

std::span<const RGBQUAD> StartingSystemPalette() {
  static const std::array<RGBQUAD, kSystemPaletteSize> palette = [] {
    std::array<RGBQUAD, kSystemPaletteSize> colors{};
    for (int i = 0; i < kStaticColorsAtEachEnd; ++i) {
      colors[static_cast<std::size_t>(i)] = kLowStatic[static_cast<std::size_t>(i)];
      colors[static_cast<std::size_t>(kSystemPaletteSize - kStaticColorsAtEachEnd + i)] =
          kHighStatic[static_cast<std::size_t>(i)];
    }
    return colors;
  }();
  return palette;
}

}  // namespace platform::gdi
