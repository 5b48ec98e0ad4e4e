#include "gdi/rle_encoder.h"

#include <algorithm>

namespace platform::gdi {
namespace {

constexpr int kMaxRun = 255;     // a count is one byte
constexpr int kMinAbsolute = 3;  // counts 0 to 2 behind a 0 byte are escapes
// The shortest run that is encoded rather than begin an absolute run: an encoded run of
// two bytes against an absolute run's header, its pixels and its padding.
constexpr int kEncodedRun8 = 2;
constexpr int kEncodedRun4 = 4;  // any two pixels make a run: noise belongs in absolute runs
// The shortest run worth ending an absolute run for: below it, the run's own two bytes and
// the next absolute run's header cost more than its pixels inside the absolute run.
constexpr int kWorthyRun8 = 3;
constexpr int kWorthyRun4 = 6;

}  // namespace

RunLengthEncoder::RunLengthEncoder(bool four_bits, uint8_t* out, uint64_t capacity)
    : four_bits_(four_bits), out_(out), capacity_(out == nullptr ? UINT64_MAX : capacity) {}

void RunLengthEncoder::put(uint8_t byte) {
  if (out_ != nullptr && size_ < capacity_) out_[size_] = byte;
  ++size_;
}

int RunLengthEncoder::run_at(const uint8_t* indices, int x, int width, int limit) const {
  // At 4 bits a run repeats its first two pixels, so any two pixels start one.
  const int period = four_bits_ ? 2 : 1;
  limit = std::min(limit, width - x);
  int n = std::min(period, limit);
  while (n < limit && indices[x + n] == indices[x + n - period]) ++n;
  return n;
}

int RunLengthEncoder::absolute_length(const uint8_t* indices, int x, int width) const {
  const int worthy = four_bits_ ? kWorthyRun4 : kWorthyRun8;
  int n = 1;
  while (n < kMaxRun && x + n < width && run_at(indices, x + n, width, worthy) < worthy) ++n;
  return n;
}

void RunLengthEncoder::encoded_run(const uint8_t* pixels, int count) {
  put(static_cast<uint8_t>(count));
  if (!four_bits_)
    put(pixels[0]);
  else
    put(static_cast<uint8_t>(pixels[0] << 4 | (count > 1 ? pixels[1] : 0)));
}

void RunLengthEncoder::absolute_run(const uint8_t* pixels, int count) {
  put(0);
  put(static_cast<uint8_t>(count));
  int bytes = count;
  if (!four_bits_) {
    for (int i = 0; i < count; ++i) put(pixels[i]);
  } else {
    bytes = (count + 1) / 2;
    for (int i = 0; i < count; i += 2) put(static_cast<uint8_t>(pixels[i] << 4 | (i + 1 < count ? pixels[i + 1] : 0)));
  }
  if (bytes % 2 == 1) put(0);  // runs take an even number of bytes
}

void RunLengthEncoder::row(const uint8_t* indices, int width) {
  const int encoded = four_bits_ ? kEncodedRun4 : kEncodedRun8;
  for (int x = 0; x < width;) {
    const int run = run_at(indices, x, width, kMaxRun);
    const int absolute = run >= encoded || width - x < kMinAbsolute ? 0 : absolute_length(indices, x, width);
    if (absolute >= kMinAbsolute) {
      absolute_run(indices + x, absolute);
      x += absolute;
    } else {
      encoded_run(indices + x, run);
      x += run;
    }
  }
  put(0);  // end of line
  put(0);
}

void RunLengthEncoder::finish() {
  put(0);
  put(1);
}

}  // namespace platform::gdi
