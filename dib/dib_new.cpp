// Making the new packed DIB of an operation that copies or expands another one.
#include <cstring>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

// Pairs the start and end of an operation that draws into a copy: NewDIBLike returns the block
// locked, and FinishDriverDIB releases that lock along with the source's.
HGLOBAL NewDIBLike(const BITMAPINFOHEADER* lpBI, WORD nWidth, WORD nHeight, BITMAPINFOHEADER** lplpNewBI) {
  const WORD nBitCount = lpBI->biBitCount;
  const WORD nColors = GetColorsInPalette(lpBI);
  const uint64_t dwSize = DIBImageSize(nWidth, nHeight, nBitCount);
  const auto dwBlock = PackedDIBSize(DIBTableRoom(nBitCount, nColors), dwSize);
  // A size beyond 32 bits takes the same path as a failed allocation. GHND zeroes the bits.
  const HGLOBAL hNewDIB = dwBlock ? GlobalAlloc(GHND, *dwBlock) : 0;
  if (hNewDIB == 0) {
    ReportDIBWarning(kNoDIBMemoryText);
    return 0;
  }
  auto* lpNewBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hNewDIB));
  WriteNewDIBHeader(lpNewBI, nWidth, nHeight, nBitCount, static_cast<DWORD>(dwSize), nColors);
  // With 8 bits and 16 colours, 64 bytes are copied and the other 240 entries stay 0.
  std::memcpy(lpNewBI + 1, lpBI + 1, 4u * nColors);
  *lplpNewBI = lpNewBI;
  return hNewDIB;
}

HGLOBAL FinishDriverDIB(HGLOBAL hSource, HGLOBAL hNewDIB, BOOL bDrawn) {
  if (!bDrawn) ReportDIBWarning(kNoDriverText);
  GlobalUnlock(hSource);
  GlobalUnlock(hNewDIB);
  if (bDrawn) return hNewDIB;
  // Must follow the unlock above; the source is never freed here.
  GlobalFree(hNewDIB);
  return 0;
}
