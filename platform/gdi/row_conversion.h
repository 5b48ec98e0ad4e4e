// The conversions that carry whole rows of an image onto the 32-bit screen, unstretched:
// the hot path of every frame that draws an image.
#pragma once

#include <cstdint>

#include "gdi/wide_index_lookup.h"

namespace platform::gdi {

// One blue-green-red pixel as 0x00RRGGBB.
inline uint32_t LoadBgr(const uint8_t* pixel) {
  return static_cast<uint32_t>(pixel[2]) << 16 | static_cast<uint32_t>(pixel[1]) << 8 | pixel[0];
}

// `count` 8-bit indices to 0x00RRGGBB pixels through `colors` (256 entries); with `planes`
// (the same colours, where HasWideIndexLookup()) sixty-four at a time as far as they go.
void IndicesToXrgb(const uint8_t* src, uint32_t* out, int count, const uint32_t* colors,
                   const ColorPlanes* planes = nullptr);
// The same, storing past the caches for a large draw (cache_bypass.h); the draw ends with
// FinishStoresPastCache, so that what it stored is seen by whoever reads it next.
void IndicesToXrgbPastCache(const uint8_t* src, uint32_t* out, int count, const uint32_t* colors,
                            const ColorPlanes* planes = nullptr);
void FinishStoresPastCache();
// Pixels [x0, x0 + count) of a row of 1- or 4-bit pixels to 0x00RRGGBB pixels through `colors`.
void PackedIndicesToXrgb(const uint8_t* row, int bits_per_pixel, int x0, int count, uint32_t* out,
                         const uint32_t* colors);
// Indices [x0, x1) of a row of 1, 4 or 8-bit pixels, one a byte.
void UnpackIndices(const uint8_t* row, int bits_per_pixel, int x0, int x1, uint8_t* out);
// Whether `map` (256 entries) changes no index, as between a DIB and a DIB driver with the
// same table. Asked once per transfer, not once per row.
bool IsIdentityMap(const uint32_t* map);
// `count` 8-bit indices to the indices of another table through `map` (256 entries): a copy
// when `identity` says the map changes no index.
void IndicesToIndices(const uint8_t* src, uint8_t* out, int count, const uint32_t* map, bool identity);
// `count` blue-green-red pixels to 0x00RRGGBB pixels.
void BgrToXrgb(const uint8_t* src, uint32_t* out, int count);

}  // namespace platform::gdi
