// Writing rows of colour-table indices as a BI_RLE8 or BI_RLE4 stream, the way display
// drivers encode them: encoded runs (a count and a value; at 4 bits the value's two nibbles
// alternate), absolute runs of at least 3 pixels padded to a whole word, an end-of-line
// code behind every row and an end-of-bitmap code behind the last.
#pragma once

#include <cstdint>

namespace platform::gdi {

class RunLengthEncoder {
 public:
  // Writes into `out`, at most `capacity` bytes; with `out` null it only counts.
  RunLengthEncoder(bool four_bits, uint8_t* out, uint64_t capacity);

  // Appends one row, bottom row first; `indices` holds one index a byte (below 16 at 4 bits).
  void row(const uint8_t* indices, int width);
  // Appends the end-of-bitmap code.
  void finish();

  // Bytes of the stream so far, including any that did not fit.
  uint64_t size() const { return size_; }
  bool fits() const { return size_ <= capacity_; }

 private:
  void put(uint8_t byte);
  void encoded_run(const uint8_t* pixels, int count);
  void absolute_run(const uint8_t* pixels, int count);
  // The pixels from `x` on that an encoded run can hold, up to `limit`.
  int run_at(const uint8_t* indices, int x, int width, int limit) const;
  // The pixels from `x` on that an absolute run should take.
  int absolute_length(const uint8_t* indices, int x, int width) const;

  bool four_bits_;
  uint8_t* out_;
  uint64_t capacity_;
  uint64_t size_ = 0;
};

}  // namespace platform::gdi
