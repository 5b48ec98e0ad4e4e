// The hardware palette of a palette device: the colour each index of the screen shows, as
// the display's colour registers held it. Empty on a true-colour display.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gdi/surface.h"

namespace platform::gdi {

std::span<const RGBQUAD> HardwareColors();
// The same colours as 0x00RRGGBB, one for each of 256 indices (black past the palette's end).
const std::array<Rgb, 256>& HardwareRgb();
// Sets the registers from `first` on; a change of any damages the whole screen, which shows
// every pixel anew through them. Entries past the palette's end are ignored.
void SetHardwareColors(std::size_t first, std::span<const RGBQUAD> colors);
// The palette of a display that starts: `colors` (none for true colour), the screen undamaged.
void ResetHardwareColors(std::span<const RGBQUAD> colors);

}  // namespace platform::gdi
