// Any picture at 8 or 4 bits: DDBtoDIB writes it as a BI_RLE8 or BI_RLE4 stream (through
// GetDIBits) that is well formed, row by row, and that decodes back to every pixel, both
// through the platform's decoder (SetDIBitsToDevice onto the DIB driver) and through RLEtoDIB.
//
// The input: a flags byte (bit 0: 4 bits, else 8; bit 1: the pixels are pairs of a run
// length and an index, else one index a byte), the width (16 bits, little-endian, taken
// modulo 600, plus 1), the height (a byte, modulo 40, plus 1) and the colour count (a byte,
// modulo the depth's table, plus 1); the rest gives the pixels, repeated as far as needed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kHeaderBytes = 5;

struct Picture {
  WORD depth = 8;
  int width = 0;
  int height = 0;
  int colors = 0;
  std::vector<uint8_t> indices;  // bottom row first, one a byte
};

Picture ReadPicture(const uint8_t* data, size_t size) {
  Picture picture;
  picture.depth = (data[0] & 1) ? 4 : 8;
  const bool runs = (data[0] & 2) != 0;
  picture.width = 1 + (data[1] | data[2] << 8) % 600;
  picture.height = 1 + data[3] % 40;
  picture.colors = 1 + data[4] % (1 << picture.depth);
  const uint8_t* rest = data + kHeaderBytes;
  const size_t rest_size = size - kHeaderBytes;
  const auto count = static_cast<size_t>(picture.width) * picture.height;
  for (size_t i = 0; picture.indices.size() < count; i += runs ? 2 : 1) {
    if (rest_size < (runs ? 2u : 1u)) {
      picture.indices.resize(count, 0);
      break;
    }
    const size_t at = i % (rest_size - (runs ? rest_size % 2 : 0));
    const size_t repeat = runs ? 1u + rest[at] : 1u;
    const auto index = static_cast<uint8_t>(rest[runs ? at + 1 : at] % picture.colors);
    for (size_t k = 0; k < repeat && picture.indices.size() < count; ++k) picture.indices.push_back(index);
  }
  return picture;
}

// Distinct colours, none of them black, so that each index comes back as itself and none
// matches the black that fills the rest of a table.
RGBQUAD ColorOf(int index) {
  return {static_cast<BYTE>(index), static_cast<BYTE>(255 - index), static_cast<BYTE>(index * 7 % 256 | 1), 0};
}

uint32_t RowBytes(int width, int depth) { return (static_cast<uint32_t>(width) * depth + 31) / 32 * 4; }

// An uncompressed packed DIB of the picture's shape and table holding `indices`.
HGLOBAL MakeDIB(const Picture& picture, const std::vector<uint8_t>& indices) {
  const uint32_t row = RowBytes(picture.width, picture.depth);
  const uint32_t table = 1u << picture.depth;
  const HGLOBAL hDIB = GlobalAlloc(GHND, 40 + 4 * table + row * picture.height);
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  *lpBI = {40, picture.width, picture.height, 1, picture.depth, BI_RGB, row * picture.height, 0, 0, table, 0};
  auto* colors = reinterpret_cast<RGBQUAD*>(lpBI + 1);
  for (int i = 0; i < picture.colors; ++i) colors[i] = ColorOf(i);
  auto* bits = reinterpret_cast<uint8_t*>(colors + table);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t index = indices[static_cast<size_t>(y) * picture.width + x];
      if (picture.depth == 8)
        bits[y * row + x] = index;
      else
        bits[y * row + x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  GlobalUnlock(hDIB);
  return hDIB;
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "round trip: %s\n", what);
  std::abort();
}

// The stream as a strict reader takes it: every row's runs fill it exactly and end with an
// end of line, absolute runs hold at least three pixels and are padded to a word, no delta,
// and the end of the bitmap ends the stream behind the last row.
void CheckWellFormed(const uint8_t* stream, size_t size, const Picture& picture) {
  size_t at = 0;
  auto next = [&] {
    Check(at < size, "the stream ends early");
    return stream[at++];
  };
  for (int y = 0; y < picture.height; ++y) {
    int x = 0;
    while (true) {
      const uint8_t count = next(), value = next();
      if (count != 0) {
        x += count;
      } else if (value == 0) {
        break;
      } else {
        Check(value >= 3, "an escape inside a row");
        const size_t bytes = picture.depth == 8 ? value : (value + 1u) / 2;
        for (size_t i = 0; i < bytes + bytes % 2; ++i) next();
        x += value;
      }
      Check(x <= picture.width, "a run past the end of its row");
    }
    Check(x == picture.width, "a row left short");
  }
  Check(next() == 0 && next() == 1 && at == size, "no end of bitmap at the end");
}

// The indices of an uncompressed packed DIB of the picture's shape.
std::vector<uint8_t> IndicesOf(const BITMAPINFOHEADER* lpBI, const Picture& picture) {
  const auto* bits = reinterpret_cast<const uint8_t*>(lpBI) + 40 + 4 * GetColorsInPalette(lpBI);
  const uint32_t row = RowBytes(picture.width, picture.depth);
  std::vector<uint8_t> indices;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t byte = bits[y * row + (picture.depth == 8 ? x : x / 2)];
      indices.push_back(picture.depth == 8 ? byte : x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
  return indices;
}

// The platform's own decoding: the stream drawn onto a DIB of the same table, filled first
// with an index that the picture does not use where there is one, so that a skipped pixel shows.
void CheckPlatformDecodes(const BITMAPINFOHEADER* lpRLE, const Picture& picture) {
  const auto unused = static_cast<uint8_t>(picture.colors % (1 << picture.depth));
  const HGLOBAL hTarget = MakeDIB(picture, std::vector<uint8_t>(picture.indices.size(), unused));
  const auto* lpTarget = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hTarget));
  const HDC hDC = CreateDC("DIB", nullptr, nullptr, lpTarget);
  Check(hDC != 0, "the DIB driver opens");
  const auto* lpBits = reinterpret_cast<const BYTE*>(lpRLE) + 40 + 4 * GetColorsInPalette(lpRLE);
  SetDIBitsToDevice(hDC, 0, 0, picture.width, picture.height, 0, 0, 0, picture.height, lpBits,
                    reinterpret_cast<const BITMAPINFO*>(lpRLE), DIB_RGB_COLORS);
  DeleteDC(hDC);
  Check(IndicesOf(lpTarget, picture) == picture.indices, "the platform decodes every pixel");
  GlobalUnlock(hTarget);
  GlobalFree(hTarget);
}

void CheckRoundTrip(const Picture& picture) {
  const HGLOBAL hDIB = MakeDIB(picture, picture.indices);
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  Check(hDDB != 0, "the picture makes a device bitmap");
  const WORD style = picture.depth == 8 ? BI_RLE8 : BI_RLE4;
  const HGLOBAL hRLE = DDBtoDIB(hDDB, hPal, picture.depth, style);
  Check(hRLE != 0, "DDBtoDIB compresses");
  DeleteObject(hDDB);
  DeleteObject(hPal);
  GlobalFree(hDIB);

  const auto* lpRLE = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hRLE));
  const DWORD offset = 40 + 4 * GetColorsInPalette(lpRLE);
  Check(lpRLE->biCompression == style && GlobalSize(hRLE) == offset + lpRLE->biSizeImage, "the block's layout");
  CheckWellFormed(reinterpret_cast<const uint8_t*>(lpRLE) + offset, lpRLE->biSizeImage, picture);
  CheckPlatformDecodes(lpRLE, picture);
  GlobalUnlock(hRLE);

  const HGLOBAL hExpanded = RLEtoDIB(hRLE);
  Check(hExpanded != 0, "RLEtoDIB expands");
  fuzzing::CheckUncompressedDIB(hExpanded, static_cast<WORD>(picture.width), static_cast<WORD>(picture.height));
  const auto* lpExpanded = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hExpanded));
  Check(IndicesOf(lpExpanded, picture) == picture.indices, "RLEtoDIB gives every pixel back");
  GlobalUnlock(hExpanded);
  GlobalFree(hExpanded);
  GlobalFree(hRLE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  fuzzing::BeginInput();
  CheckRoundTrip(ReadPicture(data, size));
  fuzzing::EndInput();
  return 0;
}
