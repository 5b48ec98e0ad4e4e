// The library's own BI_RLE4 decoder, bounded by its stream and by the image it fills.
#include <algorithm>
#include <cstring>

#include "dib/dib_internal.h"

namespace {

constexpr BYTE kEscape = 0;
constexpr BYTE kEndOfLine = 0;
constexpr BYTE kEndOfBitmap = 1;
constexpr BYTE kDelta = 2;

BYTE HighNibble(BYTE b) { return static_cast<BYTE>(b >> 4); }
BYTE LowNibble(BYTE b) { return static_cast<BYTE>(b & 0x0F); }
BYTE PackNibbles(BYTE high, BYTE low) { return static_cast<BYTE>(high << 4 | low); }

// Where the next pixel goes. `x` stops growing at the row's end: what lies beyond is
// dropped, since common writers pad every row's runs out to the stored row length.
struct Cursor {
  BYTE* lpBits;
  uint64_t dwIncr;
  DWORD nWidth;
  DWORD nHeight;
  DWORD x = 0;
  DWORD y = 0;

  bool AboveTop() const { return y >= nHeight; }
  BYTE* Row() const { return lpBits + y * dwIncr; }
  // Pixels of a run of `count` that land inside the row.
  DWORD Visible(DWORD count) const { return std::min(count, nWidth - x); }
  void Advance(DWORD count) { x = std::min(x + count, nWidth); }
  void NextLine() {
    x = 0;
    ++y;
  }
  void Move(BYTE dx, BYTE dy) {
    Advance(dx);
    y += dy;
  }
};

// Pixels are written left to right, so an odd pixel's byte holds only its even partner
// (or the zero of the fresh block) when the odd one is ORed in.
void PutOddPixel(BYTE* lpRow, DWORD x, BYTE v) { lpRow[x / 2] |= v; }

// An encoded run: `count` pixels alternating the high and the low nibble of `wRLE`, the
// high one first wherever the run starts.
void PutEncodedRun(Cursor& cursor, DWORD count, BYTE wRLE) {
  const DWORD visible = cursor.Visible(count);
  BYTE* lpRow = cursor.Row();
  DWORD x = cursor.x;
  const DWORD end = x + visible;
  BYTE first = HighNibble(wRLE), second = LowNibble(wRLE);
  if (x < end && x % 2 == 1) {
    PutOddPixel(lpRow, x++, first);
    std::swap(first, second);
  }
  const DWORD pairs = (end - x) / 2;
  std::memset(lpRow + x / 2, PackNibbles(first, second), pairs);
  x += 2 * pairs;
  if (x < end) lpRow[x / 2] = PackNibbles(first, 0);
  cursor.Advance(count);
}

// An absolute run: `count` pixels, one nibble each from `lpData`, high nibble first.
void PutAbsoluteRun(Cursor& cursor, const BYTE* lpData, DWORD count) {
  const DWORD visible = cursor.Visible(count);
  BYTE* lpRow = cursor.Row();
  const DWORD x = cursor.x;
  if (x % 2 == 0) {  // whole bytes, as they stand in the stream
    std::memcpy(lpRow + x / 2, lpData, visible / 2);
    if (visible % 2 == 1) lpRow[(x + visible) / 2] = PackNibbles(HighNibble(lpData[visible / 2]), 0);
  } else if (visible > 0) {  // every output byte joins two stream bytes
    PutOddPixel(lpRow, x, HighNibble(lpData[0]));
    BYTE* lpOut = lpRow + (x + 1) / 2;
    const DWORD rest = visible - 1;
    for (DWORD i = 0; i < rest / 2; ++i) lpOut[i] = PackNibbles(LowNibble(lpData[i]), HighNibble(lpData[i + 1]));
    if (rest % 2 == 1) lpOut[rest / 2] = PackNibbles(LowNibble(lpData[rest / 2]), 0);
  }
  cursor.Advance(count);
}

}  // namespace

void ExpandRLE4(const BYTE* lpRLE, DWORD dwRLE, BYTE* lpBits, WORD nWidth, WORD nHeight) {
  Cursor cursor{lpBits, DIBRowLength(nWidth, 4), nWidth, nHeight};
  const BYTE* lpEnd = lpRLE + dwRLE;
  while (lpEnd - lpRLE >= 2 && !cursor.AboveTop()) {
    const BYTE cRLE = lpRLE[0];
    const BYTE cCode = lpRLE[1];
    lpRLE += 2;
    if (cRLE != kEscape) {
      PutEncodedRun(cursor, cRLE, cCode);
    } else if (cCode == kEndOfLine) {
      cursor.NextLine();
    } else if (cCode == kEndOfBitmap) {
      return;
    } else if (cCode == kDelta) {
      if (lpEnd - lpRLE < 2) return;
      cursor.Move(lpRLE[0], lpRLE[1]);
      lpRLE += 2;
    } else {
      // The run's nibbles fill (count + 1) / 2 bytes, padded to an even number of bytes.
      const DWORD dwRun = (cCode + 3u) / 4u * 2u;
      const DWORD dwThere = static_cast<DWORD>(std::min<ptrdiff_t>(dwRun, lpEnd - lpRLE));
      PutAbsoluteRun(cursor, lpRLE, std::min<DWORD>(cCode, 2 * dwThere));
      lpRLE += dwThere;
    }
  }
}
