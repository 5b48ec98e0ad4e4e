#include "gdi/dib_rows.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {
namespace {

void FillPalette(const DibSource& source, RowSource& rows) {
  for (int i = 0; i < source.color_count; ++i) rows.palette[static_cast<std::size_t>(i)] = QuadToRgb(source.colors[static_cast<std::size_t>(i)]);
}

class UncompressedRows : public RowSource {
 public:
  UncompressedRows(const DibSource& source, uint64_t first_scan, uint64_t scan_count)
      : source_(source), first_scan_(first_scan) {
    const DibFormat& format = source.format;
    width = format.width;
    height = format.height;
    format_ = format.bits_per_pixel;
    this->format = format_ == 24 ? RowFormat::bgr24 : RowFormat::index8;
    FillPalette(source, *this);
    const uint64_t complete_rows = format.row_bytes == 0 ? scan_count : source.bits_size / format.row_bytes;
    scan_count_ = std::min(scan_count, complete_rows);
  }

  const uint8_t* row(int y) override {
    const DibFormat& format = source_.format;
    const uint64_t stored = format.top_down ? static_cast<uint64_t>(y) : static_cast<uint64_t>(height - 1 - y);
    if (stored < first_scan_ || stored - first_scan_ >= scan_count_) return nullptr;
    const uint8_t* bytes = source_.bits + (stored - first_scan_) * format.row_bytes;
    if (format_ == 24) return bytes + 3 * static_cast<ptrdiff_t>(window_x0);
    if (format_ == 8) return bytes + window_x0;
    unpacked_.resize(static_cast<std::size_t>(window_x1 - window_x0));
    UnpackIndices(bytes, format_, window_x0, window_x1, unpacked_.data());
    return unpacked_.data();
  }

 private:
  const DibSource& source_;
  uint64_t first_scan_;
  uint64_t scan_count_ = 0;
  int format_ = 0;
  std::vector<uint8_t> unpacked_;
};

}  // namespace

std::unique_ptr<RowSource> MakeDibRows(const DibSource& source, uint64_t first_scan, uint64_t scan_count) {
  if (source.format.compression == BI_RGB) return std::make_unique<UncompressedRows>(source, first_scan, scan_count);
  return nullptr;
}

TransferRect DibSourceRect(const DibFormat& format, int x, int y, int width, int height) {
  if (format.top_down) return {x, y, width, height};
  // Bottom-up rows: DIB row y is picture row height - 1 - y.
  const int64_t low = std::min<int64_t>(y, int64_t{y} + height);
  const int64_t length = std::abs(int64_t{height});
  const int64_t top = int64_t{format.height} - low - length;
  const auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  return height < 0 ? TransferRect{x, clamp(top + length), width, clamp(-length)}
                    : TransferRect{x, clamp(top), width, clamp(length)};
}

}  // namespace platform::gdi
