/*
 * Builds packed DIBs, with header, colour table and bits in one global block, and draws one onto
 * another through a device context laid over the target's memory. NewDib returns an unlocked
 * handle that the caller must free. DrawOnto keeps the canvas locked until that context is
 * deleted.
 */
#include "tools/dibtool/canvas.h"

#include "dib/dib.h"

namespace dibtool {

HGLOBAL NewDib(WORD nWidth, WORD nHeight, WORD nBitCount, WORD nColors) {
  constexpr LONG kPelsPerMeter = 2953;
  const uint64_t dwSizeImage = uint64_t{DibRowBytes(nWidth, nBitCount)} * nHeight;
  const uint64_t dwHeader = sizeof(BITMAPINFOHEADER) + uint64_t{nColors} * sizeof(RGBQUAD);
  // Sizes are taken in 64 bits: 65535 x 65535 at 24 bits needs 196608 bytes a row, about 12.9
  // billion in all, more than a DWORD holds.
  if (dwSizeImage > UINT32_MAX - dwHeader) return 0;
  const HGLOBAL hDIB = GlobalAlloc(GHND, static_cast<DWORD>(dwHeader + dwSizeImage));
  if (hDIB == 0) return 0;
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  *lpBI = BITMAPINFOHEADER{};
  lpBI->biSize = sizeof(BITMAPINFOHEADER);
  lpBI->biWidth = nWidth;
  lpBI->biHeight = nHeight;
  lpBI->biPlanes = 1;
  lpBI->biBitCount = nBitCount;
  lpBI->biCompression = BI_RGB;
  lpBI->biSizeImage = static_cast<DWORD>(dwSizeImage);
  lpBI->biXPelsPerMeter = kPelsPerMeter;
  lpBI->biYPelsPerMeter = kPelsPerMeter;
  lpBI->biClrUsed = nColors;
  GlobalUnlock(hDIB);
  return hDIB;
}

bool DrawOnto(HGLOBAL hCanvas, HGLOBAL hDIB, bool bStretch, WORD nWidth, WORD nHeight) {
  void* lpCanvas = GlobalLock(hCanvas);
  const HDC hDC = CreateDC("DIB", nullptr, nullptr, lpCanvas);
  if (hDC == 0) {
    GlobalUnlock(hCanvas);
    return false;
  }
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const BOOL bDrawn = bStretch ? StretchDIB(hDC, hDIB, hPal, 0, 0, nWidth, nHeight) : DrawDIB(hDC, hDIB, hPal, 0, 0);
  if (hPal != 0) DeleteObject(hPal);
  DeleteDC(hDC);
  GlobalUnlock(hCanvas);
  return bDrawn != FALSE;
}

}  // namespace dibtool
