// What the library's operations share among themselves.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/windows.h"

// Shows `lpszText` in the library's warning box.
void ReportDIBWarning(LPCSTR lpszText);

// Sizes of the packed DIB layout, computed wide enough that they never wrap.
uint64_t DIBRowLength(uint64_t width, uint64_t bitCount);
uint64_t DIBImageSize(uint64_t width, uint64_t height, uint64_t bitCount);
DWORD DIBBitsOffset(const BITMAPINFOHEADER* lpBI);
// 40 + 4 x colours + bits as a 32-bit block size, or nothing when it does not fit.
std::optional<DWORD> PackedDIBSize(WORD nColors, uint64_t dwSizeImage);

// The header of the locked block `lpBlock` of `hDIB`, as far as the block holds it: the
// fields past the end of a shorter block read as 0.
BITMAPINFOHEADER HeaderInBlock(HGLOBAL hDIB, const void* lpBlock);

// A run-length compression goes with its one depth: BI_RLE8 with 8 bits, BI_RLE4 with 4.
constexpr bool IsRLEOfDepth(DWORD dwCompression, WORD nBitCount) {
  return (dwCompression == BI_RLE8 && nBitCount == 8) || (dwCompression == BI_RLE4 && nBitCount == 4);
}

// Resolution stamped into every header that the library builds: 75 dots per inch.
constexpr LONG kDIBResolution = 2953;

// Colour-table entries that a new packed DIB makes room for: the full table of its depth
// (none at 24 bits), or the colour count when that is larger, so that the table and the
// bits behind it always fit the block.
WORD DIBTableRoom(WORD nBitCount, WORD nColors);

// Fills in the header of a new uncompressed packed DIB, every field.
void WriteNewDIBHeader(BITMAPINFOHEADER* lpBI, DWORD dwWidth, DWORD dwHeight, WORD nBitCount, DWORD dwSizeImage,
                       WORD nColors);

// A new uncompressed packed DIB of nWidth x nHeight at the depth of the source `lpBI`, with
// its header written and the source's colour table copied, locked at `*lplpNewBI`. 0 after
// reporting when the block cannot be had.
HGLOBAL NewDIBLike(const BITMAPINFOHEADER* lpBI, WORD nWidth, WORD nHeight, BITMAPINFOHEADER** lplpNewBI);

// Ends an operation that drew into a new block through the DIB driver: reports a driver
// that could not be opened, unlocks the source and the new block, and gives the new block,
// or 0 after freeing it.
HGLOBAL FinishDriverDIB(HGLOBAL hSource, HGLOBAL hNewDIB, BOOL bDrawn);

// Expands a BI_RLE4 stream of `dwRLE` bytes into the zeroed bits of an uncompressed 4-bit
// image of nWidth x nHeight, bottom row first. Pixels that the stream puts past the end of
// a row or above the top row are dropped, and the expansion ends at the end-of-bitmap code,
// above the top row, or where the stream runs out: it never reads past `dwRLE` bytes nor
// writes outside the image's rows.
void ExpandRLE4(const BYTE* lpRLE, DWORD dwRLE, BYTE* lpBits, WORD nWidth, WORD nHeight);

// The platform's display driver that draws into a packed DIB.
inline constexpr char kDIBDriver[] = "DIB";
// The largest coordinate or size that a 16-bit drawing call takes.
constexpr DWORD kMaxDeviceCoordinate = 0x7FFF;
