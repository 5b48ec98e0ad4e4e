/*
 * Keeps one palette for the whole process in two forms that must agree: the RGBQUAD list and a
 * table of 256 packed values. ResetHardwareColors fixes the list's length, and SetHardwareColors
 * then changes entries within it, writing both forms together. A reset may move the list, so a
 * span from HardwareColors should not be held across one.
 */
#include "gdi/hardware_palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/screen.h"

namespace platform::gdi {
namespace {

struct HardwarePalette {
  std::vector<RGBQUAD> colors;
  std::array<Rgb, 256> rgb{};
};

HardwarePalette& ThePalette() {
  static HardwarePalette palette;
  return palette;
}

bool SameColor(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

}  // namespace

std::span<const RGBQUAD> HardwareColors() { return ThePalette().colors; }
const std::array<Rgb, 256>& HardwareRgb() { return ThePalette().rgb; }

void SetHardwareColors(std::size_t first, std::span<const RGBQUAD> colors) {
  HardwarePalette& palette = ThePalette();
  bool changed = false;
  for (std::size_t i = 0; i < colors.size() && first + i < palette.colors.size(); ++i) {
    RGBQUAD& entry = palette.colors[first + i];
    // Skipping equal colours means that setting the same palette again causes no repaint.
    if (SameColor(entry, colors[i])) continue;
    entry = {colors[i].rgbBlue, colors[i].rgbGreen, colors[i].rgbRed, 0};
    palette.rgb[first + i] = QuadToRgb(entry);
    changed = true;
  }
  if (changed) AddScreenDamage({0, 0, ScreenWidth(), ScreenHeight()});
}

void ResetHardwareColors(std::span<const RGBQUAD> colors) {
  HardwarePalette& palette = ThePalette();
  palette.colors.assign(colors.begin(),
                        colors.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(colors.size(), 256)));
  // Clears what a longer earlier palette left past the new end.
  palette.rgb.fill(0);
  for (std::size_t i = 0; i < palette.colors.size(); ++i) {
    palette.colors[i].rgbReserved = 0;
    palette.rgb[i] = QuadToRgb(palette.colors[i]);
  }
}

}  // namespace platform::gdi
