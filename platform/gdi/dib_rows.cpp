#include "gdi/dib_rows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi/row_conversion.h"

namespace platform::gdi {
namespace {

void FillPalette(const DibSource& source, RowSource& rows) {
  for (int i = 0; i < source.color_count; ++i)
    rows.palette[static_cast<std::size_t>(i)] = QuadToRgb(source.colors[static_cast<std::size_t>(i)]);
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
    bottom_first = !format.top_down;  // rows in the order they are stored
    if (format_ == 1 || format_ == 4) packed_bits = format_;
    FillPalette(source, *this);
    const uint64_t complete_rows = format.row_bytes == 0 ? scan_count : source.bits_size / format.row_bytes;
    scan_count_ = std::min(scan_count, complete_rows);
  }

  const uint8_t* packed_row(int y) override {
    const DibFormat& format = source_.format;
    const uint64_t stored = format.top_down ? static_cast<uint64_t>(y) : static_cast<uint64_t>(height - 1 - y);
    if (stored < first_scan_ || stored - first_scan_ >= scan_count_) return nullptr;
    return source_.bits + (stored - first_scan_) * format.row_bytes;
  }

  const uint8_t* row(int y) override {
    const uint8_t* bytes = packed_row(y);
    if (bytes == nullptr) return nullptr;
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

// Rows of a BI_RLE8 or BI_RLE4 stream, decoded as they are asked for, bottom row first.
// Pixels that the stream skips (deltas, early ends of lines, an early end of the stream)
// keep index 0. The stream is never read past its end, and pixels a run puts past the end
// of its row are dropped: common writers pad every row's runs out to the stored row length.
class RunLengthRows : public RowSource {
 public:
  explicit RunLengthRows(const DibSource& source)
      : data_(source.bits), size_(source.bits_size), four_bits_(source.format.compression == BI_RLE4) {
    width = source.format.width;
    height = source.format.height;
    format = RowFormat::index8;
    bottom_first = true;
    FillPalette(source, *this);
  }

  const uint8_t* row(int y) override {
    const auto window = static_cast<std::size_t>(window_x1 - window_x0);
    if (window > kMaxWindow) return nullptr;
    if (pixels_.size() != window) {
      pixels_.assign(window, 0);
      zeros_.assign(window, 0);
    }
    const int64_t stored = int64_t{height} - 1 - y;
    while (true) {
      if (stored < row_) return zeros_.data();  // a row the stream skipped
      if (!row_done_) decode_row();
      if (stored == row_) return pixels_.data();
      std::fill(pixels_.begin(), pixels_.end(), 0);
      row_ = next_row_;
      x_ = next_x_;
      row_done_ = ended_;
    }
  }

 private:
  static constexpr std::size_t kMaxWindow = std::size_t{1} << 26;

  bool read(uint8_t& byte) {
    if (position_ >= size_) return false;
    byte = data_[position_++];
    return true;
  }

  void leave_row(int64_t row, int64_t x) {
    row_done_ = true;
    next_row_ = row;
    next_x_ = x;
  }

  void end() {
    ended_ = true;
    leave_row(INT64_MAX, 0);
  }

  // Pixel `x` of the current row gets `index`, if it lies in the window.
  void put(int64_t x, uint8_t index) {
    if (x >= window_x0 && x < window_x1) pixels_[static_cast<std::size_t>(x - window_x0)] = index;
  }

  void encoded_run(int count, uint8_t value) {
    if (!four_bits_) {
      const int64_t from = std::max<int64_t>(x_, window_x0);
      const int64_t to = std::min<int64_t>(x_ + count, window_x1);
      if (from < to) std::fill(pixels_.begin() + (from - window_x0), pixels_.begin() + (to - window_x0), value);
    } else {
      for (int i = 0; i < count; ++i) put(x_ + i, i % 2 == 0 ? value >> 4 : value & 0x0F);
    }
    x_ += count;
  }

  // The indices of an 8-bit absolute run, copied as they stand in the stream; false when
  // the stream ends inside the run.
  bool absolute_run8(int count) {
    const uint64_t there = std::min<uint64_t>(count, position_ < size_ ? size_ - position_ : 0);
    const int64_t from = std::max<int64_t>(x_, window_x0);
    const int64_t to = std::min<int64_t>(x_ + static_cast<int64_t>(there), window_x1);
    if (from < to)
      std::copy(data_ + position_ + (from - x_), data_ + position_ + (to - x_), pixels_.begin() + (from - window_x0));
    position_ += there;
    if (there < static_cast<uint64_t>(count)) return false;
    x_ += count;
    if (count % 2 == 1) ++position_;  // runs take an even number of bytes
    return true;
  }

  // An absolute run; false when the stream ends inside it.
  bool absolute_run(int count) {
    if (!four_bits_) return absolute_run8(count);
    const int bytes = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
      uint8_t byte;
      if (i % 2 == 1) {
        put(x_ + i, data_[position_ - 1] & 0x0F);
        continue;
      }
      if (!read(byte)) return false;
      put(x_ + i, byte >> 4);
    }
    x_ += count;
    if (bytes % 2 == 1) ++position_;  // runs take an even number of bytes
    return true;
  }

  // Decodes until the stream leaves the current row or ends.
  void decode_row() {
    while (!row_done_) {
      uint8_t count, value;
      if (!read(count) || !read(value)) return end();
      if (count != 0) {
        encoded_run(count, value);
        continue;
      }
      switch (value) {
        case 0: leave_row(row_ + 1, 0); break;  // end of line
        case 1: end(); break;                   // end of bitmap
        case 2: {                               // delta: right and up
          uint8_t dx, dy;
          if (!read(dx) || !read(dy)) return end();
          if (dy == 0)
            x_ += dx;
          else
            leave_row(row_ + dy, x_ + dx);
          break;
        }
        default:
          if (!absolute_run(value)) return end();
      }
    }
  }

  const uint8_t* data_;
  uint64_t size_;
  bool four_bits_;
  uint64_t position_ = 0;
  int64_t row_ = 0;  // the stored row that `pixels_` holds
  int64_t x_ = 0;
  bool row_done_ = false;
  bool ended_ = false;
  int64_t next_row_ = 0;
  int64_t next_x_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> zeros_;
};

}  // namespace

std::unique_ptr<RowSource> MakeDibRows(const DibSource& source, uint64_t first_scan, uint64_t scan_count) {
  if (source.format.compression == BI_RGB) return std::make_unique<UncompressedRows>(source, first_scan, scan_count);
  if (first_scan != 0) return nullptr;  // a stream describes the whole picture
  return std::make_unique<RunLengthRows>(source);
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
