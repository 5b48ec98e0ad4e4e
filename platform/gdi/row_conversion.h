// The conversions that carry whole rows of an image onto the 32-bit screen, unstretched:
// the hot path of every frame that draws an image.
#pragma once

#include <cstdint>

namespace platform::gdi {

// `count` 8-bit indices to 0x00RRGGBB pixels through `colors` (256 entries).
void IndicesToXrgb(const uint8_t* src, uint32_t* out, int count, const uint32_t* colors);
// `count` 8-bit indices to the indices of another table through `map` (256 entries): a copy
// when the map changes no index, as between a DIB and a DIB driver with the same table.
void IndicesToIndices(const uint8_t* src, uint8_t* out, int count, const uint32_t* map);
// `count` blue-green-red pixels to 0x00RRGGBB pixels.
void BgrToXrgb(const uint8_t* src, uint32_t* out, int count);

}  // namespace platform::gdi
