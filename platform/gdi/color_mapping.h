// The colours that programs name (RGB, PALETTERGB, PALETTEINDEX) as pixels of a target. On a
// palette device an RGB colour takes the nearest static colour, a PALETTERGB colour the
// nearest entry of the DC's palette and a PALETTEINDEX colour that entry, each at the system
// index its realisation gave it; elsewhere each is its colour, PALETTEINDEX the entry's.
#pragma once

#include "gdi/device_context.h"

namespace platform::gdi {

uint32_t SolidPixel(const DrawTarget& target, COLORREF color);
// The colour itself, as a surface that is no palette device shows it.
Rgb ResolvedRgb(const DrawTarget& target, COLORREF color);
// What a brush or pen keeps of a colour: the kind (RGB, PALETTEINDEX, PALETTERGB) and colour.
COLORREF KeptColor(COLORREF color);

}  // namespace platform::gdi
