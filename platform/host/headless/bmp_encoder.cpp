// A bottom-up 24-bit BMP file with the Windows 3.x header.
#include "host/headless/snapshot_file.h"

namespace host {
namespace {

// The lowest byte goes first: the value 54 in 4 bytes becomes 36 00 00 00 in hex.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const SurfaceView& screen) {
  constexpr uint32_t kHeadersSize = 14 + 40;
  // Each row is padded to a multiple of four bytes, as BMP demands: a width of 5 needs 15 bytes,
  // and (15 + 3) & ~3 makes 16.
  const uint32_t row_bytes = (static_cast<uint32_t>(screen.width) * 3 + 3) & ~3u;
  const uint32_t image_size = row_bytes * static_cast<uint32_t>(screen.height);

  std::vector<uint8_t> out;
  out.reserve(kHeadersSize + image_size);
  out.push_back('B');
  out.push_back('M');
  PutLittleEndian(out, kHeadersSize + image_size, 4);
  PutLittleEndian(out, 0, 4);  // reserved
  PutLittleEndian(out, kHeadersSize, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(screen.width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(screen.height), 4);
  PutLittleEndian(out, 1, 2);   // planes
  PutLittleEndian(out, 24, 2);  // bits per pixel
  PutLittleEndian(out, 0, 4);   // BI_RGB
  PutLittleEndian(out, image_size, 4);
  PutLittleEndian(out, 2835, 4);  // 72 dots per inch
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);

  // A positive height in the header means that the bottom row is stored first, so the rows are
  // walked upwards.
  for (int y = screen.height - 1; y >= 0; --y) {
    const uint32_t* row = screen.pixels + static_cast<std::size_t>(y) * screen.width;
    // Three bytes, lowest first, leave out the pixel's top byte: 0x00112233 is written as 33 22
    // 11.
    for (int x = 0; x < screen.width; ++x) PutLittleEndian(out, row[x], 3);  // blue, green, red
    for (uint32_t pad = static_cast<uint32_t>(screen.width) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace host
