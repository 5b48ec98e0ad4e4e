// Expanding a run-length compressed packed DIB into an uncompressed one: BI_RLE8 through
// the DIB driver, BI_RLE4 by the library's own decoder.
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

// The text that refuses the source, or nullptr when the expansion can go ahead.
LPCSTR RefuseSource(DWORD dwBlock, const BITMAPINFOHEADER* lpBI) {
  if (dwBlock < sizeof(BITMAPINFOHEADER)) return kUnknownFormatText;
  if (lpBI->biSize != sizeof(BITMAPINFOHEADER)) return kNoOS2Text;
  if (lpBI->biCompression == BI_RGB) return kNotRLEText;
  // Any other pair would lay out rows that the new block does not have.
  if (!IsRLEOfDepth(lpBI->biCompression, lpBI->biBitCount) || DIBBitsOffset(lpBI) > dwBlock) return kUnknownFormatText;
  // The driver's calls take 16-bit coordinates.
  const bool bFitsDriver =
      LOWORD(lpBI->biWidth) <= kMaxDeviceCoordinate && LOWORD(lpBI->biHeight) <= kMaxDeviceCoordinate;
  if (lpBI->biBitCount == 8 && !bFitsDriver) return kUnknownFormatText;
  return nullptr;
}

// The 8-bit road: the driver decodes the BI_RLE8 stream straight into the new block's bits,
// reading no further than the source block. FALSE when the driver cannot be opened.
BOOL ExpandThroughDriver(HGLOBAL hRLE, const BITMAPINFOHEADER* lpBI, const BYTE* lpRLE,
                         const BITMAPINFOHEADER* lpNewBI) {
  const HDC hDC = CreateDC(kDIBDriver, nullptr, nullptr, lpNewBI);
  if (hDC == 0) return FALSE;
  const HPALETTE hPal = CreateDIBPalette(hRLE);
  HPALETTE hOldPal = 0;
  if (hPal != 0) {
    hOldPal = SelectPalette(hDC, hPal, FALSE);
    RealizePalette(hDC);
  }
  const auto nWidth = static_cast<INT>(lpNewBI->biWidth);
  const auto nHeight = static_cast<INT>(lpNewBI->biHeight);
  SetStretchBltMode(hDC, COLORONCOLOR);
  StretchDIBits(hDC, 0, 0, nWidth, nHeight, 0, 0, nWidth, nHeight, lpRLE, reinterpret_cast<const BITMAPINFO*>(lpBI),
                DIB_RGB_COLORS, SRCCOPY);
  if (hPal != 0 && hOldPal != 0) SelectPalette(hDC, hOldPal, FALSE);
  if (hPal != 0) DeleteObject(hPal);
  DeleteDC(hDC);
  return TRUE;
}

}  // namespace

HGLOBAL RLEtoDIB(HGLOBAL hRLE) {
  if (hRLE == 0) {
    ReportDIBWarning(kNoDIBText);
    return 0;
  }
  const DWORD dwBlock = GlobalSize(hRLE);
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hRLE));
  if (LPCSTR lpszRefusal = RefuseSource(dwBlock, lpBI)) {
    ReportDIBWarning(lpszRefusal);
    GlobalUnlock(hRLE);
    return 0;
  }
  const WORD nWidth = LOWORD(static_cast<DWORD>(lpBI->biWidth));
  const WORD nHeight = LOWORD(static_cast<DWORD>(lpBI->biHeight));
  BITMAPINFOHEADER* lpNewBI = nullptr;
  const HGLOBAL hDIB = NewDIBLike(lpBI, nWidth, nHeight, &lpNewBI);
  if (hDIB == 0) {
    GlobalUnlock(hRLE);
    return 0;
  }
  const DWORD dwBitsOffset = DIBBitsOffset(lpBI);
  const BYTE* lpRLE = reinterpret_cast<const BYTE*>(lpBI) + dwBitsOffset;
  const DWORD dwRLE = dwBlock - dwBitsOffset;
  BOOL bDrawn = TRUE;
  if (lpBI->biBitCount == 8)
    bDrawn = ExpandThroughDriver(hRLE, lpBI, lpRLE, lpNewBI);
  else
    ExpandRLE4(lpRLE, dwRLE, reinterpret_cast<BYTE*>(lpNewBI) + dwBitsOffset, nWidth, nHeight);
  return FinishDriverDIB(hRLE, hDIB, bDrawn);
}
