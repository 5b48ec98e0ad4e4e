// The queries on a packed DIB.
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

// Locks the block, reads one header field and unlocks it again.
template <typename Field>
WORD QueryHeader(HGLOBAL hDIB, LPCSTR lpszNoDIB, Field field) {
  const auto* lpBI = hDIB != 0 ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB)) : nullptr;
  if (lpBI == nullptr) {  // no block, or a handle that names none
    ReportDIBWarning(lpszNoDIB);
    return 0;
  }
  const WORD value = static_cast<WORD>(field(HeaderInBlock(hDIB, lpBI)));
  GlobalUnlock(hDIB);
  return value;
}

}  // namespace

WORD GetDIBWidth(HGLOBAL hDIB) {
  return QueryHeader(hDIB, kWidthQueryText, [](const BITMAPINFOHEADER& bi) { return bi.biWidth; });
}

WORD GetDIBHeight(HGLOBAL hDIB) {
  return QueryHeader(hDIB, kHeightQueryText, [](const BITMAPINFOHEADER& bi) { return bi.biHeight; });
}

WORD GetDIBBitPerPixel(HGLOBAL hDIB) {
  return QueryHeader(hDIB, kBitCountQueryText, [](const BITMAPINFOHEADER& bi) { return bi.biBitCount; });
}

WORD GetColorsInPalette(const BITMAPINFOHEADER* lpBI) {
  if (lpBI->biClrUsed != 0) return static_cast<WORD>(lpBI->biClrUsed);
  if (lpBI->biBitCount == 24) return 0;
  if (lpBI->biBitCount >= 16) return 0;  // 2^16 and beyond are 0 in 16 bits
  return static_cast<WORD>(1u << lpBI->biBitCount);
}
