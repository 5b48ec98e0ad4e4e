// Copying a packed DIB byte for byte.
#include <algorithm>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

// hmemcpy counts in signed 32 bits, so blocks beyond 2 GB go over in pieces.
void CopyBlockBytes(BYTE* lpTo, const BYTE* lpFrom, DWORD dwSize) {
  constexpr DWORD kPiece = 0x40000000;
  while (dwSize > 0) {
    const DWORD dwPiece = std::min(dwSize, kPiece);
    hmemcpy(lpTo, lpFrom, static_cast<LONG>(dwPiece));
    lpTo += dwPiece;
    lpFrom += dwPiece;
    dwSize -= dwPiece;
  }
}

}  // namespace

HGLOBAL CopyDIB(HGLOBAL hDIB) {
  if (hDIB == 0) {
    ReportDIBWarning(kNoDIBText);
    return 0;
  }
  // The whole block as the allocator reports it, slack included: the header is not read.
  const DWORD dwSize = GlobalSize(hDIB);
  const HGLOBAL hNewDIB = GlobalAlloc(GHND, dwSize);
  if (hNewDIB == 0) {
    ReportDIBWarning(kNoDIBMemoryText);
    return 0;
  }
  const auto* lpDIB = static_cast<const BYTE*>(GlobalLock(hDIB));
  auto* lpNewDIB = static_cast<BYTE*>(GlobalLock(hNewDIB));
  CopyBlockBytes(lpNewDIB, lpDIB, dwSize);
  GlobalUnlock(hNewDIB);
  GlobalUnlock(hDIB);
  return hNewDIB;
}
