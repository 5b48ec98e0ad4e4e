// 8-bit indices to 32-bit pixels sixty-four at a time, on processors with 64-lane byte
// permutes (AVX-512 VBMI): the table is held as four planes of 256 bytes in vector registers,
// so a step is a handful of permutes and no load per pixel: a third of the time of eight
// lookups a step while the rows stay in the caches, and what lets a draw larger than the
// caches keep up with the memory it writes.
#pragma once

#include <array>
#include <cstdint>

namespace platform::gdi {

// 256 colours 0x00RRGGBB as four planes of bytes: blue, green, red and the top byte.
struct ColorPlanes {
  alignas(64) std::array<std::array<uint8_t, 256>, 4> plane;
};

// Whether this processor has the wide lookup and the system keeps its registers. Asked once.
bool HasWideIndexLookup();

ColorPlanes PlanesOf(const uint32_t* colors);

// `count` indices to pixels. Past the caches, the draw ends with FinishStoresPastCache
// (row_conversion.h). Only where HasWideIndexLookup().
void IndicesToXrgbWide(const uint8_t* src, uint32_t* out, int count, const ColorPlanes& planes, bool past_cache);

}  // namespace platform::gdi
