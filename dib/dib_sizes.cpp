// The one place where the sizes of a packed DIB are computed.
#include <algorithm>
#include <cstring>

#include "dib/dib.h"
#include "dib/dib_internal.h"

// Rounds the row up to whole 32-bit units: 5 pixels at 4 bits are 20 bits, so (20 + 31) / 32 * 4 =
// 4 bytes.
uint64_t DIBRowLength(uint64_t width, uint64_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

uint64_t DIBImageSize(uint64_t width, uint64_t height, uint64_t bitCount) {
  return DIBRowLength(width, bitCount) * height;
}

DWORD DIBBitsOffset(const BITMAPINFOHEADER* lpBI) { return sizeof(BITMAPINFOHEADER) + 4u * GetColorsInPalette(lpBI); }

// Adds in 64 bits, so that a total past 32 bits gives nullopt instead of wrapping to a small size.
std::optional<DWORD> PackedDIBSize(WORD nColors, uint64_t dwSizeImage) {
  const uint64_t size = sizeof(BITMAPINFOHEADER) + 4ull * nColors + dwSizeImage;
  if (size > UINT32_MAX) return std::nullopt;
  return static_cast<DWORD>(size);
}

// Entries for each index the depth can hold, or nColors if larger: 4 bits with 2 colours gives 16,
// 24 bits gives nColors.
WORD DIBTableRoom(WORD nBitCount, WORD nColors) {
  const WORD nFullTable = nBitCount <= 8 ? static_cast<WORD>(1u << nBitCount) : 0;
  return nColors > nFullTable ? nColors : nFullTable;
}

void WriteNewDIBHeader(BITMAPINFOHEADER* lpBI, DWORD dwWidth, DWORD dwHeight, WORD nBitCount, DWORD dwSizeImage,
                       WORD nColors) {
  lpBI->biSize = sizeof(BITMAPINFOHEADER);
  lpBI->biWidth = static_cast<LONG>(dwWidth);
  lpBI->biHeight = static_cast<LONG>(dwHeight);
  lpBI->biPlanes = 1;
  lpBI->biBitCount = nBitCount;
  lpBI->biCompression = BI_RGB;
  lpBI->biSizeImage = dwSizeImage;
  lpBI->biXPelsPerMeter = kDIBResolution;
  lpBI->biYPelsPerMeter = kDIBResolution;
  lpBI->biClrUsed = nColors;
  lpBI->biClrImportant = 0;
}

// Fields past the end of a short block stay zero; lpBlock must be hDIB's locked memory, whose size
// bounds the copy.
BITMAPINFOHEADER HeaderInBlock(HGLOBAL hDIB, const void* lpBlock) {
  BITMAPINFOHEADER BI{};
  std::memcpy(&BI, lpBlock, std::min<DWORD>(GlobalSize(hDIB), sizeof(BI)));
  return BI;
}
