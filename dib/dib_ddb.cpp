// Converting between packed DIBs and device-dependent bitmaps of the screen.
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

// The header that DDBtoDIB asks GetDIBits to complete.
BITMAPINFOHEADER HeaderForDDB(const BITMAP& BM, WORD nBPP, WORD nStyle) {
  BITMAPINFOHEADER BI;
  WriteNewDIBHeader(&BI, static_cast<DWORD>(LONG{BM.bmWidth}), static_cast<DWORD>(LONG{BM.bmHeight}), nBPP, 0, 0);
  BI.biCompression = nStyle;
  BI.biClrUsed = GetColorsInPalette(&BI);
  return BI;
}

// What DDBtoDIB gives back on a failure after it took the screen DC.
HGLOBAL FailWithDC(LPCSTR lpszText, HDC hDC, HPALETTE hOldPal, HGLOBAL hDIB) {
  ReportDIBWarning(lpszText);
  if (hOldPal != 0) SelectPalette(hDC, hOldPal, FALSE);
  ReleaseDC(0, hDC);
  GlobalFree(hDIB);
  return 0;
}

}  // namespace

HBITMAP DIBtoDDB(HGLOBAL hDIB, HPALETTE hPal) {
  const auto* lpBI = hDIB != 0 ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB)) : nullptr;
  if (lpBI == nullptr) {  // no block, or a handle that names none
    ReportDIBWarning(kNoDIBText);
    return 0;
  }
  // A block shorter than a header places no bits; CreateDIBitmap would refuse it unreported.
  if (GlobalSize(hDIB) < sizeof(BITMAPINFOHEADER)) {
    GlobalUnlock(hDIB);
    return 0;
  }
  const BYTE* lpBits = reinterpret_cast<const BYTE*>(lpBI) + DIBBitsOffset(lpBI);
  const HDC hDC = GetDC(0);
  HPALETTE hOldPal = 0;
  if (hPal != 0) {
    hOldPal = SelectPalette(hDC, hPal, FALSE);
    RealizePalette(hDC);
  }
  const HBITMAP hDDB =
      CreateDIBitmap(hDC, lpBI, CBM_INIT, lpBits, reinterpret_cast<const BITMAPINFO*>(lpBI), DIB_RGB_COLORS);
  if (hPal != 0 && hOldPal != 0) SelectPalette(hDC, hOldPal, FALSE);
  ReleaseDC(0, hDC);
  GlobalUnlock(hDIB);
  return hDDB;
}

HGLOBAL DDBtoDIB(HBITMAP hDDB, HPALETTE hPal, WORD nBPP, WORD nStyle) {
  if (hDDB == 0) {
    ReportDIBWarning(kNoDDBText);
    return 0;
  }
  if (hPal == 0) hPal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  BITMAP BM{};
  GetObject(hDDB, sizeof(BM), &BM);
  if (nBPP == 0) nBPP = static_cast<WORD>(BM.bmPlanes * BM.bmBitsPixel);
  BITMAPINFOHEADER BI = HeaderForDDB(BM, nBPP, nStyle);

  HGLOBAL hDIB = GlobalAlloc(GHND, BI.biSize + 4 * BI.biClrUsed);
  if (hDIB == 0) {
    ReportDIBWarning(kNoDIBMemoryText);
    return 0;
  }
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  *lpBI = BI;
  const HDC hDC = GetDC(0);
  const HPALETTE hOldPal = SelectPalette(hDC, hPal, FALSE);
  RealizePalette(hDC);
  const WORD nLines = LOWORD(static_cast<DWORD>(BI.biHeight));
  GetDIBits(hDC, hDDB, 0, nLines, nullptr, reinterpret_cast<BITMAPINFO*>(lpBI), DIB_RGB_COLORS);
  BI = *lpBI;
  GlobalUnlock(hDIB);

  uint64_t dwSizeImage = BI.biSizeImage;
  if (dwSizeImage == 0) {
    if (nStyle != BI_RGB) return FailWithDC(kGetDIBitsRLEText, hDC, hOldPal, hDIB);
    dwSizeImage = DIBImageSize(static_cast<DWORD>(BI.biWidth), static_cast<DWORD>(BI.biHeight), nBPP);
  }
  // Room for the colour count that places the bits, whatever GetDIBits left in biClrUsed.
  const auto dwSize = PackedDIBSize(GetColorsInPalette(&BI), dwSizeImage);
  const HGLOBAL hGrown = dwSize ? GlobalReAlloc(hDIB, *dwSize, GHND) : 0;
  if (hGrown == 0) return FailWithDC(kNoDIBMemoryText, hDC, hOldPal, hDIB);
  hDIB = hGrown;
  BI.biSizeImage = static_cast<DWORD>(dwSizeImage);

  lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  *lpBI = BI;
  BYTE* lpBits = reinterpret_cast<BYTE*>(lpBI) + DIBBitsOffset(lpBI);
  const INT nDone = GetDIBits(hDC, hDDB, 0, nLines, lpBits, reinterpret_cast<BITMAPINFO*>(lpBI), DIB_RGB_COLORS);
  GlobalUnlock(hDIB);
  if (hOldPal != 0) SelectPalette(hDC, hOldPal, FALSE);
  ReleaseDC(0, hDC);
  if (nDone == 0) {
    ReportDIBWarning(kGetDIBitsTransferText);
    GlobalFree(hDIB);
    return 0;
  }
  return hDIB;
}
