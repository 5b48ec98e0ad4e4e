// Reading a BITMAPINFO that a caller hands to GDI: its layout, its colours, and how many of
// its bytes may be read. Any header at all may arrive here; what GDI cannot draw is refused.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/surface.h"

namespace platform::gdi {

// The largest side of a bitmap: drawing calls take 16-bit coordinates.
constexpr INT kMaxBitmapSide = 0x7FFF;

struct DibFormat {
  int width = 0;
  int height = 0;         // rows, whichever way they are stored
  bool top_down = false;  // a negative biHeight: the first stored row is the top one
  int bits_per_pixel = 0;
  DWORD compression = BI_RGB;
  uint64_t row_bytes = 0;      // an uncompressed row, padded to 32 bits
  uint32_t table_offset = 0;   // where the colour table starts behind the header
  uint32_t table_entries = 0;  // entries the layout reserves for the table
};

// False for a header that GDI does not draw: unknown size, depth or compression, a
// compression that does not fit the depth, top-down run-length data.
bool ReadDibFormat(const BITMAPINFOHEADER* header, DibFormat& format);

// Bytes that may be read or written from `address` on: up to the end of its global block,
// or, for memory outside every block, what the caller's layout promises. An address that a
// packed DIB starting at `header` (a global block) would place past its block's end gives 0.
uint64_t AccessibleBytes(const void* address, uint64_t promised, const void* header);

// Whether `bits` is where a packed DIB starting at `info` keeps its bits: behind its
// header and its table.
bool IsPackedBits(const void* bits, const BITMAPINFO* info, const DibFormat& format);

struct DibSource {
  DibFormat format;
  std::array<RGBQUAD, 256> colors{};  // indices past color_count are black
  int color_count = 0;
  const uint8_t* bits = nullptr;
  uint64_t bits_size = 0;  // bytes of bits that may be read
};

// Everything a transfer needs from a caller's header, table and bits; false for what
// cannot be drawn. With DIB_PAL_COLORS the table holds indices into `palette`.
bool PrepareDibSource(const BITMAPINFO* info, const void* bits, UINT color_use,
                      const std::vector<PALETTEENTRY>& palette, DibSource& source);

// The surface of a DIB-driver DC: the packed DIB's own bits, in its depth and colour table.
bool DibDriverSurface(const BITMAPINFOHEADER* header, Surface& surface);

}  // namespace platform::gdi
