// Drawing packed DIBs and device-dependent bitmaps into a device context, at their own
// size or stretched.
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

constexpr INT kColorOnColor = COLORONCOLOR;

// Selects `hPal` into `hDC` as a foreground palette and realises it; gives the palette
// to select back, 0 when there is none.
HPALETTE SelectDrawingPalette(HDC hDC, HPALETTE hPal) {
  if (hPal == 0) return 0;
  const HPALETTE hOldPal = SelectPalette(hDC, hPal, FALSE);
  RealizePalette(hDC);
  return hOldPal;
}

void RestorePalette(HDC hDC, HPALETTE hOldPal) {
  if (hOldPal != 0) SelectPalette(hDC, hOldPal, FALSE);
}

// Draws the locked packed DIB at `lpBI`, 1:1 when `nWidth` is 0, stretched otherwise.
void DrawLockedDIB(HDC hDC, const BITMAPINFOHEADER* lpBI, INT nX, INT nY, WORD nWidth, WORD nHeight, bool bStretch) {
  const auto* lpBits = reinterpret_cast<const BYTE*>(lpBI) + DIBBitsOffset(lpBI);
  const auto* lpBMI = reinterpret_cast<const BITMAPINFO*>(lpBI);
  const auto nDIBWidth = static_cast<INT>(static_cast<WORD>(lpBI->biWidth));
  const auto nDIBHeight = static_cast<INT>(static_cast<WORD>(lpBI->biHeight));
  if (!bStretch) {
    SetDIBitsToDevice(hDC, nX, nY, nDIBWidth, nDIBHeight, 0, 0, 0, static_cast<UINT>(nDIBHeight), lpBits, lpBMI,
                      DIB_RGB_COLORS);
    return;
  }
  SetStretchBltMode(hDC, kColorOnColor);
  StretchDIBits(hDC, nX, nY, static_cast<INT>(nWidth), static_cast<INT>(nHeight), 0, 0, nDIBWidth, nDIBHeight, lpBits,
                lpBMI, DIB_RGB_COLORS, SRCCOPY);
}

BOOL DrawPackedDIB(HDC hDC, HGLOBAL hDIB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight, bool bStretch) {
  // No handle, one that names no block, or a block too small to hold a header.
  if (hDIB == 0 || GlobalSize(hDIB) < sizeof(BITMAPINFOHEADER)) {
    ReportDIBWarning(kNoDIBToDrawText);
    return FALSE;
  }
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const HPALETTE hOldPal = SelectDrawingPalette(hDC, hPal);
  DrawLockedDIB(hDC, lpBI, nX, nY, nWidth, nHeight, bStretch);
  RestorePalette(hDC, hOldPal);
  GlobalUnlock(hDIB);
  return TRUE;
}

BOOL DrawBitmap(HDC hDC, HBITMAP hDDB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight, bool bStretch,
                LPCSTR lpszNoDDB) {
  if (hDDB == 0) {
    ReportDIBWarning(lpszNoDDB);
    return FALSE;
  }
  const HDC hMemDC = CreateCompatibleDC(hDC);
  if (hMemDC == 0) {
    ReportDIBWarning(kNoMemoryDCText);
    return FALSE;
  }
  HPALETTE hOldPal1 = 0, hOldPal2 = 0;
  if (hPal != 0) {
    hOldPal1 = SelectPalette(hDC, hPal, FALSE);
    hOldPal2 = SelectPalette(hMemDC, hPal, FALSE);
    RealizePalette(hDC);
    RealizePalette(hMemDC);
  }
  BITMAP BM{};
  GetObject(hDDB, sizeof(BM), &BM);
  if (bStretch) SetStretchBltMode(hDC, kColorOnColor);
  SelectObject(hMemDC, hDDB);
  if (bStretch)
    StretchBlt(hDC, nX, nY, static_cast<INT>(nWidth), static_cast<INT>(nHeight), hMemDC, 0, 0, BM.bmWidth, BM.bmHeight,
               SRCCOPY);
  else
    BitBlt(hDC, nX, nY, BM.bmWidth, BM.bmHeight, hMemDC, 0, 0, SRCCOPY);
  if (hPal != 0) {
    RestorePalette(hDC, hOldPal1);
    RestorePalette(hMemDC, hOldPal2);
  }
  DeleteDC(hMemDC);  // with the bitmap still selected: it stays the caller's
  return TRUE;
}

}  // namespace

BOOL DrawDIB(HDC hDC, HGLOBAL hDIB, HPALETTE hPal, INT nX, INT nY) {
  return DrawPackedDIB(hDC, hDIB, hPal, nX, nY, 0, 0, false);
}

BOOL StretchDIB(HDC hDC, HGLOBAL hDIB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight) {
  return DrawPackedDIB(hDC, hDIB, hPal, nX, nY, nWidth, nHeight, true);
}

BOOL DrawDDB(HDC hDC, HBITMAP hDDB, HPALETTE hPal, INT nX, INT nY) {
  return DrawBitmap(hDC, hDDB, hPal, nX, nY, 0, 0, false, kNoDDBToDrawText);
}

BOOL StretchDDB(HDC hDC, HBITMAP hDDB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight) {
  return DrawBitmap(hDC, hDDB, hPal, nX, nY, nWidth, nHeight, true, kNoDDBText);
}
