/*
 * Builds packed DIBs as byte vectors and reads pixels back from them and from the screen, so that
 * a test can compare what was drawn with the picture it came from. PackedDib lays out header,
 * table and bits; InfoOf and BitsOf find their way in the result, and PackedDibBlock copies it
 * into global memory. Writing and reading share RowBytes and count y from the top, whichever way
 * the rows are stored. The pointers from InfoOf and BitsOf point into the caller's vector and last
 * only as long as its storage.
 */
#include "tests/gdi/dib_builder.h"

#include <cstring>

#include "platform/screen.h"

namespace testing_support {
namespace {

// Rows are rounded up to whole 4-byte units: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8 bytes.
uint64_t RowBytes(int width, int bits_per_pixel) {
  return (static_cast<uint64_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

// A count of 0 stands for the full table of the depth, such as 16 entries at 4 bits, and for no
// table above 8 bits.
uint32_t ColorsOf(const BITMAPINFOHEADER& header) {
  if (header.biClrUsed != 0) return static_cast<WORD>(header.biClrUsed);
  return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

}  // namespace

// A shape of 8 bits or fewer must bring its colours: without them biClrUsed is 0, and BitsOf would
// step over a full table that was not written. The compression only goes into the header; the bits
// are laid out uncompressed.
std::vector<uint8_t> PackedDib(const DibShape& shape, const std::function<uint32_t(int, int)>& value) {
  const int rows = shape.height < 0 ? -shape.height : shape.height;
  const uint64_t row_bytes = RowBytes(shape.width, shape.bits_per_pixel);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = shape.width;
  header.biHeight = shape.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(shape.bits_per_pixel);
  header.biCompression = shape.compression;
  header.biSizeImage = static_cast<DWORD>(row_bytes * rows);
  header.biClrUsed = static_cast<DWORD>(shape.colors.size());
  std::vector<uint8_t> packed(sizeof(header) + 4 * shape.colors.size() + header.biSizeImage);
  std::memcpy(packed.data(), &header, sizeof(header));
  if (!shape.colors.empty()) std::memcpy(packed.data() + sizeof(header), shape.colors.data(), 4 * shape.colors.size());
  uint8_t* bits = packed.data() + sizeof(header) + 4 * shape.colors.size();
  for (int y = 0; y < rows; ++y) {
    // A bottom-up DIB stores its last row first, so y = 0 of five rows goes to stored row 4.
    uint8_t* row = bits + (shape.height < 0 ? y : rows - 1 - y) * row_bytes;
    for (int x = 0; x < shape.width; ++x) {
      const uint32_t v = value(x, y);
      switch (shape.bits_per_pixel) {
        // The leftmost pixel sits in the highest bit or nibble. OR is enough to set it because the
        // vector starts out zeroed.
        case 1: row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(v); break;
        default:
          // The bytes of a 24-bit pixel are stored blue, green, red.
          row[3 * x] = static_cast<uint8_t>(v);
          row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
          row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
      }
    }
  }
  return packed;
}

HGLOBAL PackedDibBlock(const std::vector<uint8_t>& packed) {
  const HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(packed.size()));
  std::memcpy(GlobalLock(block), packed.data(), packed.size());
  GlobalUnlock(block);
  return block;
}

const BITMAPINFO* InfoOf(const std::vector<uint8_t>& packed) {
  return reinterpret_cast<const BITMAPINFO*>(packed.data());
}

const uint8_t* BitsOf(const std::vector<uint8_t>& packed) {
  return packed.data() + sizeof(BITMAPINFOHEADER) + 4 * ColorsOf(InfoOf(packed)->bmiHeader);
}

// The header is copied out, so the block needs no particular alignment. Neither the coordinates
// nor the index are checked, so both must lie within the DIB and its table.
uint32_t DibPixel(const void* packed, int x, int y) {
  BITMAPINFOHEADER header;
  std::memcpy(&header, packed, sizeof(header));
  const auto* base = static_cast<const uint8_t*>(packed);
  const uint8_t* table = base + sizeof(header);
  const uint8_t* bits = table + 4 * ColorsOf(header);
  const int rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const uint8_t* row = bits + (header.biHeight < 0 ? y : rows - 1 - y) * RowBytes(header.biWidth, header.biBitCount);
  uint32_t index;
  switch (header.biBitCount) {
    case 1: index = row[x / 8] >> (7 - x % 8) & 1; break;
    case 4: index = x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4; break;
    case 8: index = row[x]; break;
    default: return static_cast<uint32_t>(row[3 * x + 2]) << 16 | row[3 * x + 1] << 8 | row[3 * x];
  }
  // An RGBQUAD begins with blue, so red is its third byte.
  const uint8_t* quad = table + 4 * index;
  return static_cast<uint32_t>(quad[2]) << 16 | quad[1] << 8 | quad[0];
}

uint32_t ScreenPixel(int x, int y) {
  return platform::ScreenPixels()[static_cast<std::size_t>(y) * platform::ScreenWidth() + x];
}

}  // namespace testing_support
