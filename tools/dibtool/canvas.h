// A fresh 24-bit image that another is drawn onto through the DIB driver, as the library
// draws it: the one form of pixels that every image the library reads can be brought to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/windows.h"

namespace dibtool {

// The bytes of one row of a BI_RGB image, padded to 4.
constexpr std::size_t DibRowBytes(std::size_t nWidth, std::size_t nBitCount) {
  return (nWidth * nBitCount + 31) / 32 * 4;
}

// A new packed DIB of the size with `nColors` entries of colour table (all 0) and 0 bits,
// stamped with 75 dots per inch as the library stamps its own; 0 when it cannot be held.
HGLOBAL NewDib(WORD nWidth, WORD nHeight, WORD nBitCount, WORD nColors);

// A new, black, 24-bit packed DIB of the size, with no colour table; 0 when it cannot be held.
inline HGLOBAL NewCanvas(WORD nWidth, WORD nHeight) { return NewDib(nWidth, nHeight, 24, 0); }

// Draws `hDIB` onto `hCanvas` through the DIB driver, stretched to nWidth x nHeight when
// `bStretch`.
bool DrawOnto(HGLOBAL hCanvas, HGLOBAL hDIB, bool bStretch, WORD nWidth, WORD nHeight);

}  // namespace dibtool
