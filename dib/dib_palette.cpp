// CreateDIBPalette: a logical palette for a packed DIB.
#include <algorithm>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr WORD kCubeEntries = 256;

// A LOGPALETTE of `nEntries` entries in a zero-filled local block, or 0.
HLOCAL AllocPalette(WORD nEntries, LOGPALETTE*& lpPal) {
  const DWORD dwSize = sizeof(LOGPALETTE) + (nEntries - 1u) * sizeof(PALETTEENTRY);
  if (dwSize > 0xFFFF) return 0;  // beyond what a local block can hold
  const HLOCAL hPal = LocalAlloc(LPTR, static_cast<UINT>(dwSize));
  if (hPal == 0) return 0;
  lpPal = static_cast<LOGPALETTE*>(LocalLock(hPal));
  lpPal->palVersion = kPaletteVersion;
  lpPal->palNumEntries = nEntries;
  return hPal;
}

// Copies the table entries that the block holds; entries past its end stay black.
void CopyColorTable(LOGPALETTE* lpPal, const RGBQUAD* lpRGB, DWORD dwBlockSize) {
  const DWORD dwHeld = dwBlockSize > sizeof(BITMAPINFOHEADER) ? (dwBlockSize - sizeof(BITMAPINFOHEADER)) / 4 : 0;
  const DWORD nCopied = std::min<DWORD>(lpPal->palNumEntries, dwHeld);
  for (DWORD i = 0; i < nCopied; ++i) lpPal->palPalEntry[i] = {lpRGB[i].rgbRed, lpRGB[i].rgbGreen, lpRGB[i].rgbBlue, 0};
}

// The 3-3-2 cube: red changes fastest in steps of 32, then green, then blue in steps of 64.
void FillColorCube(LOGPALETTE* lpPal) {
  BYTE cRed = 0, cGreen = 0, cBlue = 0;
  for (WORD i = 0; i < kCubeEntries; ++i) {
    lpPal->palPalEntry[i] = {cRed, cGreen, cBlue, 0};
    cRed = static_cast<BYTE>(cRed + 32);
    if (cRed != 0) continue;
    cGreen = static_cast<BYTE>(cGreen + 32);
    if (cGreen == 0) cBlue = static_cast<BYTE>(cBlue + 64);
  }
}

}  // namespace

HPALETTE CreateDIBPalette(HGLOBAL hDIB) {
  if (hDIB == 0) {
    ReportDIBWarning(kNoPaletteDIBText);
    return 0;
  }
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  if (lpBI == nullptr) {  // a handle that names no block
    ReportDIBWarning(kNoPaletteDIBText);
    return 0;
  }
  // A block too small for the header holds no 40-byte header either.
  if (GlobalSize(hDIB) < sizeof(BITMAPINFOHEADER) || lpBI->biSize != sizeof(BITMAPINFOHEADER)) {
    ReportDIBWarning(kPaletteHeaderText);
    GlobalUnlock(hDIB);
    return 0;
  }
  const WORD nColors = GetColorsInPalette(lpBI);
  if (nColors == 0 && lpBI->biBitCount != 24) {
    GlobalUnlock(hDIB);
    return 0;
  }
  LOGPALETTE* lpPal = nullptr;
  const HLOCAL hLocal = AllocPalette(nColors > 0 ? nColors : kCubeEntries, lpPal);
  if (hLocal == 0) {
    ReportDIBWarning(kNoMemoryLeftText);
    GlobalUnlock(hDIB);
    return 0;
  }
  if (nColors > 0)
    CopyColorTable(lpPal, reinterpret_cast<const RGBQUAD*>(lpBI + 1), GlobalSize(hDIB));
  else
    FillColorCube(lpPal);
  const HPALETTE hPal = CreatePalette(lpPal);
  LocalUnlock(hLocal);
  LocalFree(hLocal);
  GlobalUnlock(hDIB);
  return hPal;
}
