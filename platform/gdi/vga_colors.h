// The sixteen fixed colours of a VGA display, and the nearest of them to any colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gdi/surface.h"

namespace platform::gdi {

// In the order of the VGA's colour registers: black, the seven dark colours (red, green,
// yellow, blue, magenta, cyan, light grey), dark grey, the seven bright ones and white.
// Inverting a pixel flips its four bits, which swaps black and white, the greys, and each
// colour with its opposite.
inline constexpr std::array<RGBQUAD, 16> kVgaColors{{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

// The sixteen as a colour table: the hardware palette of a 16-colour display.
std::span<const RGBQUAD> VgaColorTable();

constexpr Rgb VgaRgb(int index) { return QuadToRgb(kVgaColors[static_cast<std::size_t>(index) & 15]); }

// The index of the nearest VGA colour (least squared distance; ties to the lower index),
// in a few steps for most colours, as drawing each pixel of an image needs.
uint8_t NearestVgaColor(Rgb rgb);
// Whether the colour is one of the sixteen.
bool IsVgaColor(Rgb rgb);
// Whether a surface's colour table is the VGA's, so that it shows only those colours.
bool HoldsVgaColors(const Surface& surface);

}  // namespace platform::gdi
