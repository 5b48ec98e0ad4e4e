// An 8-bit RGB PNG file. Rows go unfiltered into one zlib stream: the screens are mostly
// black or flat, which deflate alone shrinks to almost nothing.
#include "host/headless/png_encoder.h"

#include <zlib.h>

#include <new>

namespace host {
namespace {

// The stream is cut into IDAT chunks of this size, well below the format's 2^31 - 1.
constexpr std::size_t kChunkData = std::size_t{1} << 20;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

struct PngRowEncoder::Stream {
  z_stream z{};
  bool started = false;
};

PngRowEncoder::PngRowEncoder(uint32_t width, uint32_t height, Sink sink)
    : width_(width), rows_left_(height), sink_(std::move(sink)), stream_(new Stream), chunk_(kChunkData) {
  stream_->started = deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) == Z_OK;
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ok_ = stream_->started && sink_(kSignature);
  std::vector<uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  ok_ = ok_ && put_chunk("IHDR", header.data(), header.size());
  stream_->z.next_out = chunk_.data();
  stream_->z.avail_out = static_cast<uInt>(chunk_.size());
}

PngRowEncoder::~PngRowEncoder() {
  if (stream_->started) deflateEnd(&stream_->z);
}

bool PngRowEncoder::put_chunk(const char (&type)[5], const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> framing;
  PutBigEndian(framing, static_cast<uint32_t>(size));
  framing.insert(framing.end(), type, type + 4);
  uLong crc = crc32_z(0, framing.data() + 4, 4);
  if (size > 0) crc = crc32_z(crc, data, size);
  std::vector<uint8_t> end;
  PutBigEndian(end, static_cast<uint32_t>(crc));
  return sink_(framing) && (size == 0 || sink_({data, size})) && sink_(end);
}

// Compresses `size` bytes; every full chunk goes out as an IDAT, and with Z_FINISH the rest too.
bool PngRowEncoder::deflate_into_chunks(const uint8_t* data, std::size_t size, int flush) {
  z_stream& z = stream_->z;
  z.next_in = const_cast<uint8_t*>(data);
  z.avail_in = static_cast<uInt>(size);
  for (;;) {
    const int result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) return false;
    const std::size_t gathered = chunk_.size() - z.avail_out;
    const bool done = flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0;
    if (z.avail_out == 0 || (done && flush == Z_FINISH && gathered > 0)) {
      if (!put_chunk("IDAT", chunk_.data(), gathered)) return false;
      z.next_out = chunk_.data();
      z.avail_out = static_cast<uInt>(chunk_.size());
    }
    if (done) return true;
  }
}

bool PngRowEncoder::put_row(std::span<const uint8_t> rgb) {
  if (!ok_ || rows_left_ == 0 || rgb.size() != std::size_t{width_} * 3) return ok_ = false;
  static constexpr uint8_t kNoFilter = 0;
  ok_ = deflate_into_chunks(&kNoFilter, 1, Z_NO_FLUSH) && deflate_into_chunks(rgb.data(), rgb.size(), Z_NO_FLUSH);
  --rows_left_;
  return ok_;
}

bool PngRowEncoder::finish() {
  ok_ = ok_ && rows_left_ == 0 && deflate_into_chunks(nullptr, 0, Z_FINISH) && put_chunk("IEND", nullptr, 0);
  return ok_;
}

std::vector<uint8_t> EncodePng(const SurfaceView& screen) {
  std::vector<uint8_t> out;
  PngRowEncoder encoder(static_cast<uint32_t>(screen.width), static_cast<uint32_t>(screen.height),
                        [&out](std::span<const uint8_t> piece) {
                          out.insert(out.end(), piece.begin(), piece.end());
                          return true;
                        });
  std::vector<uint8_t> row(3 * static_cast<std::size_t>(screen.width));
  for (int y = 0; y < screen.height; ++y) {
    const uint32_t* pixels = screen.pixels + static_cast<std::size_t>(y) * screen.width;
    for (int x = 0; x < screen.width; ++x) {
      row[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
    }
    encoder.put_row(row);
  }
  if (!encoder.finish()) throw std::bad_alloc();  // zlib fails here only when it has no memory
  return out;
}

}  // namespace host
