#include "gdi/dib_rle_output.h"

#include <algorithm>

#include "gdi/device_context.h"
#include "gdi/rle_encoder.h"
#include "gdi/transfer.h"
#include "platform/memory_diagnostics.h"

namespace platform::gdi {
namespace {

constexpr int kBandBytes = 1 << 20;  // the rows converted at once, so memory stays flat

// Converts the stored rows [0, rows) band by band into indices of `table`, one a byte, and
// feeds them to the encoder bottom row first. Gives the stream's length.
uint64_t EncodeRows(const Surface& picture, const DibFormat& format, const std::vector<RGBQUAD>& table, int rows,
                    uint8_t* out, uint64_t capacity) {
  RunLengthEncoder encoder(format.compression == BI_RLE4, out, capacity);
  const int width = format.width;
  const int band_rows = std::clamp(kBandBytes / std::max(width, 1), 1, std::max(rows, 1));
  std::vector<uint8_t> band(static_cast<std::size_t>(width) * static_cast<std::size_t>(band_rows));
  SurfaceRows from(picture);
  for (int done = 0; done < rows; done += band_rows) {
    const int count = std::min(band_rows, rows - done);
    std::fill(band.begin(), band.end(), 0);  // what the picture does not cover is index 0
    const DrawTarget target = WholeSurfaceTarget({band.data(), width, width, count, 8, table});
    // Stored rows [done, done + count), the lowest of them the band's last row.
    Transfer(target, from, {0, format.height - done - count, width, count}, {0, 0, width, count});
    for (int i = count - 1; i >= 0; --i) encoder.row(band.data() + static_cast<ptrdiff_t>(i) * width, width);
  }
  encoder.finish();
  return encoder.size();
}

// Bytes that the caller's bits may take: biSizeImage, or without it the global block around
// them; 0 when nothing tells.
uint64_t Capacity(void* bits, const BITMAPINFO* info, const DibFormat& format) {
  const DWORD promised = info->bmiHeader.biSizeImage;
  if (promised == 0 && !FindGlobalBlock(bits)) return 0;
  return AccessibleBytes(bits, promised != 0 ? promised : UINT64_MAX,
                         IsPackedBits(bits, info, format) ? info : nullptr);
}

}  // namespace

INT GetRunLengthBits(const Surface& picture, const DibFormat& format, const std::vector<RGBQUAD>& table, UINT startScan,
                     UINT numScans, void* bits, BITMAPINFO* info) {
  // Sides beyond 16-bit coordinates are no bitmap's: nothing could place the stream.
  if (startScan != 0 || format.width > kMaxBitmapSide || format.height > kMaxBitmapSide) return 0;
  const int rows = static_cast<int>(std::min<uint64_t>(numScans, static_cast<uint64_t>(format.height)));
  const uint64_t capacity = bits != nullptr ? Capacity(bits, info, format) : 0;
  const uint64_t size = EncodeRows(picture, format, table, rows, static_cast<uint8_t*>(bits), capacity);
  if (size > UINT32_MAX || (bits != nullptr && size > capacity)) return 0;
  info->bmiHeader.biSizeImage = static_cast<DWORD>(size);
  return rows;
}

}  // namespace platform::gdi
