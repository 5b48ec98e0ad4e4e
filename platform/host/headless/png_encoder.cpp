// An 8-bit RGB PNG file. Rows go unfiltered into one zlib stream: the screens are mostly
// black or flat, which deflate alone shrinks to almost nothing.
#include "host/headless/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace host {
namespace {

// Long streams are split into IDAT chunks of this size, well below the format's 2^31 - 1.
constexpr std::size_t kMaxChunkData = std::size_t{1} << 20;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, std::size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const std::size_t type_start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32_z(0, out.data() + type_start, out.size() - type_start);
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// Each row: filter type 0 (none), then red, green, blue of each pixel.
std::vector<uint8_t> RawRows(const SurfaceView& screen) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(screen.height) * (1 + 3 * static_cast<std::size_t>(screen.width)));
  for (int y = 0; y < screen.height; ++y) {
    raw.push_back(0);
    const uint32_t* row = screen.pixels + static_cast<std::size_t>(y) * screen.width;
    for (int x = 0; x < screen.width; ++x) {
      raw.push_back(static_cast<uint8_t>(row[x] >> 16));
      raw.push_back(static_cast<uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<uint8_t>(row[x]));
    }
  }
  return raw;
}

// The zlib stream of `raw`. zlib fails here only when it has no memory.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), raw.size(), Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const SurfaceView& screen) {
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(screen.width));
  PutBigEndian(header, static_cast<uint32_t>(screen.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace

  const std::vector<uint8_t> stream = Deflate(RawRows(screen));
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header.data(), header.size());
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(kMaxChunkData, stream.size() - offset);
    PutChunk(out, "IDAT", stream.data() + offset, length);
    offset += length;
  } while (offset < stream.size());
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace host
