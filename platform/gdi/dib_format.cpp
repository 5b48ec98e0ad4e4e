/*
 * Checks a caller's bitmap header and turns it into a layout, then locates the colour table and
 * the bits within the memory that may be touched. ReadDibFormat comes first in both users of a
 * header: PrepareDibSource gathers a source to read from, and DibDriverSurface makes the caller's
 * own bits a surface to draw on. Both limit their access through AccessibleBytes, which knows the
 * end of a global block but has to go by the layout for other memory. A source with too few bytes
 * is shortened, while a drawing surface with too few is refused.
 */
#include "gdi/dib_format.h"

#include <algorithm>
#include <cstring>

#include "platform/memory_diagnostics.h"

namespace platform::gdi {
namespace {

constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kLargestInfoHeader = 124;  // the newest header forms carry more fields

}  // namespace

// In a global block the answer is cut at its end: 400 bytes promised 100 bytes before the end give
// 100.
uint64_t AccessibleBytes(const void* address, uint64_t promised, const void* header) {
  const auto* byte = static_cast<const uint8_t*>(address);
  if (const auto block = FindGlobalBlock(address))
    return std::min<uint64_t>(promised, static_cast<uint64_t>(block->end - byte));
  // Where a packed DIB in a global block places its table or bits, but past the block's end.
  if (header != nullptr && FindGlobalBlock(header) && byte >= static_cast<const uint8_t*>(header)) return 0;
  return promised;
}

bool ReadDibFormat(const BITMAPINFOHEADER* header, DibFormat& format) {
  if (header == nullptr || AccessibleBytes(header, kInfoHeaderSize, nullptr) < kInfoHeaderSize) return false;
  // The readable check above covers just the basic header; a larger biSize only moves the colour
  // table further back.
  if (header->biSize < kInfoHeaderSize || header->biSize > kLargestInfoHeader) return false;
  const int depth = header->biBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return false;
  const DWORD compression = header->biCompression;
  if (compression != BI_RGB && !(compression == BI_RLE8 && depth == 8) && !(compression == BI_RLE4 && depth == 4))
    return false;
  // INT32_MIN has no positive counterpart, so negating it below would overflow. A width or height
  // of 0 passes.
  if (header->biWidth < 0 || header->biHeight == INT32_MIN) return false;
  format.top_down = header->biHeight < 0;
  if (format.top_down && compression != BI_RGB) return false;
  format.width = header->biWidth;
  format.height = format.top_down ? -header->biHeight : header->biHeight;
  format.bits_per_pixel = depth;
  format.compression = compression;
  // Rounds up to whole 32-bit units: 10 pixels of 4 bits are 40 bits, which take 8 bytes. The
  // 64-bit arithmetic keeps large widths from overflowing.
  format.row_bytes = (static_cast<uint64_t>(format.width) * depth + 31) / 32 * 4;
  format.table_offset = header->biSize;
  // The same count that places the bits in a packed DIB: biClrUsed in 16 bits, else the
  // full table of the depth.
  format.table_entries =
      header->biClrUsed != 0 ? static_cast<WORD>(header->biClrUsed) : (depth <= 8 ? 1u << depth : 0u);
  return true;
}

bool IsPackedBits(const void* bits, const BITMAPINFO* info, const DibFormat& format) {
  // Behind the header as its biSize counts it, or as the 40 bytes that callers count.
  const auto base = reinterpret_cast<uintptr_t>(info);
  const auto address = reinterpret_cast<uintptr_t>(bits);
  const uint64_t table = 4ull * format.table_entries;
  // With 256 entries and a biSize of 108, bits at offset 1132 or at offset 1064 both count as
  // packed.
  return address == base + format.table_offset + table || address == base + kInfoHeaderSize + table;
}

bool PrepareDibSource(const BITMAPINFO* info, const void* bits, UINT color_use,
                      const std::vector<PALETTEENTRY>& palette, DibSource& source) {
  if (info == nullptr || bits == nullptr || !ReadDibFormat(&info->bmiHeader, source.format)) return false;
  const DibFormat& format = source.format;
  if (format.bits_per_pixel <= 8) {
    const auto* table = reinterpret_cast<const uint8_t*>(info) + format.table_offset;
    // biClrUsed may exceed what the depth can index; the cap keeps the loop within the 256 colours
    // of the source.
    const uint32_t wanted = std::min(format.table_entries, 1u << format.bits_per_pixel);
    const uint32_t entry_size = color_use == DIB_PAL_COLORS ? 2 : 4;
    // The division drops an entry that is only partly readable. Entries left unread keep their
    // initial black.
    const auto readable =
        static_cast<uint32_t>(AccessibleBytes(table, uint64_t{wanted} * entry_size, info) / entry_size);
    source.color_count = static_cast<int>(readable);
    for (uint32_t i = 0; i < readable; ++i) {
      if (color_use == DIB_PAL_COLORS) {
        WORD index;
        // Copied bytewise because the table need not be aligned for a WORD.
        std::memcpy(&index, table + 2 * i, 2);
        // An index past the end of the palette gives black.
        const PALETTEENTRY entry = index < palette.size() ? palette[index] : PALETTEENTRY{};
        source.colors[i] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
      } else {
        std::memcpy(&source.colors[i], table + 4 * i, 4);
      }
    }
  }
  uint64_t promised = format.row_bytes * static_cast<uint64_t>(format.height);
  if (format.compression != BI_RGB) {
    // A run-length stream needs its length; without a block around it only biSizeImage tells.
    promised = info->bmiHeader.biSizeImage != 0 ? info->bmiHeader.biSizeImage : UINT64_MAX;
    // UINT64_MAX marks an unknown length, which is acceptable only if a global block sets the
    // limit.
    if (promised == UINT64_MAX && !FindGlobalBlock(bits)) return false;
  }
  source.bits = static_cast<const uint8_t*>(bits);
  // The header is passed only for packed bits, so that separately stored bits are not measured
  // against the header's block. The result may be less than promised, and readers must stay within
  // it.
  source.bits_size = AccessibleBytes(bits, promised, IsPackedBits(bits, info, format) ? info : nullptr);
  return true;
}

bool DibDriverSurface(const BITMAPINFOHEADER* header, Surface& surface) {
  DibFormat format;
  if (!ReadDibFormat(header, format) || format.compression != BI_RGB) return false;
  // The const is cast away because the DC draws into this memory.
  auto* base = reinterpret_cast<uint8_t*>(const_cast<BITMAPINFOHEADER*>(header));
  const uint64_t table_bytes = format.bits_per_pixel <= 8 ? 4ull * format.table_entries : 0;
  // Counts the table at every depth, so a 24-bit DIB with a nonzero biClrUsed has its bits behind
  // those entries even though the surface gets no colours.
  const uint64_t bits_offset = format.table_offset + 4ull * format.table_entries;
  const uint64_t needed = bits_offset + format.row_bytes * static_cast<uint64_t>(format.height);
  if (AccessibleBytes(base, needed, nullptr) < needed) return false;  // the block cannot hold its own bits
  if (format.row_bytes > INT32_MAX) return false;
  const auto row_bytes = static_cast<ptrdiff_t>(format.row_bytes);
  uint8_t* bits = base + bits_offset;
  surface.width = format.width;
  surface.height = format.height;
  surface.bits_per_pixel = format.bits_per_pixel;
  surface.stride = format.top_down ? row_bytes : -row_bytes;
  // Points at the top row of the picture, which is stored last when bottom-up: 3 rows of 8 bytes
  // give bits + 16 and a stride of -8. Without rows it stays at bits, as there is no last row to
  // step to.
  surface.top = format.top_down || format.height == 0 ? bits : bits + (format.height - 1) * row_bytes;
  // Limits the colours to what the depth can index, so 300 reserved entries at 8 bits give 256.
  const auto entries =
      static_cast<std::size_t>(std::min<uint64_t>(table_bytes / 4, 1u << std::min(format.bits_per_pixel, 8)));
  surface.colors = {reinterpret_cast<const RGBQUAD*>(base + format.table_offset), entries};
  return true;
}

}  // namespace platform::gdi
