// The conversions that carry whole rows of an image onto the 32-bit screen, unstretched:
// the hot path of every frame that draws an image.
#pragma once

#include <cstdint>

namespace platform::gdi {

// `count` 8-bit indices to 0x00RRGGBB pixels through `colors` (256 entries).
void IndicesToXrgb(const uint8_t* src, uint32_t* out, int count, const uint32_t* colors);
// `count` blue-green-red pixels to 0x00RRGGBB pixels.
void BgrToXrgb(const uint8_t* src, uint32_t* out, int count);

}  // namespace platform::gdi
