// Reading BMP files, in the Windows form (40-byte header) and the OS/2 form (12-byte
// core header), into packed DIBs.
#include <cstring>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

constexpr DWORD kOS2HeaderSize = sizeof(BITMAPCOREHEADER);
constexpr DWORD kWindowsHeaderSize = sizeof(BITMAPINFOHEADER);
// 40 + 4 x n must stay a 16-bit size: more entries are outside the format.
constexpr DWORD kMaxColors = (0xFFFF - kWindowsHeaderSize) / 4;

void ConvertCoreHeader(BITMAPINFOHEADER& BI) {
  BITMAPCOREHEADER BC;
  std::memcpy(&BC, &BI, sizeof(BC));
  BI = BITMAPINFOHEADER{};
  BI.biSize = kWindowsHeaderSize;
  BI.biWidth = BC.bcWidth;
  BI.biHeight = BC.bcHeight;
  BI.biPlanes = BC.bcPlanes;
  BI.biBitCount = BC.bcBitCount;
  BI.biCompression = BI_RGB;
  BI.biXPelsPerMeter = kDIBResolution;
  BI.biYPelsPerMeter = kDIBResolution;
}

// The depths and compressions that the library can draw: anything else, and top-down
// or negative sizes, would give a packed DIB that no operation could use.
bool IsSupportedLayout(const BITMAPINFOHEADER& BI) {
  const WORD depth = BI.biBitCount;
  if (!IsDIBDepth(depth)) return false;
  if (BI.biWidth < 0 || BI.biHeight < 0) return false;
  return BI.biCompression == BI_RGB || IsRLEOfDepth(BI.biCompression, depth);
}

// Widens the OS/2 colour table in place, last entry first, so that no 3-byte entry is
// overwritten before it is read.
void WidenCoreColors(BYTE* lpRGB, WORD nColors) {
  for (int index = nColors - 1; index >= 0; --index) {
    const BYTE* triple = lpRGB + 3 * index;
    const RGBQUAD quad{triple[0], triple[1], triple[2], 0};
    std::memcpy(lpRGB + 4 * index, &quad, sizeof(quad));
  }
}

// Checks the header and fills in biSizeImage and biClrUsed as they are stored; reports
// and gives FALSE for a header that the library cannot hold.
BOOL CompleteHeader(BITMAPINFOHEADER& BI) {
  if (!IsSupportedLayout(BI) || BI.biClrUsed > kMaxColors) {
    ReportDIBWarning(kUnknownFormatText);
    return FALSE;
  }
  const uint64_t dwSize =
      DIBImageSize(static_cast<uint64_t>(BI.biWidth), static_cast<uint64_t>(BI.biHeight), BI.biBitCount);
  if (BI.biCompression == BI_RGB || BI.biSizeImage == 0) {
    // A size beyond 32 bits would wrap into a block smaller than its bits.
    if (dwSize > UINT32_MAX) {
      ReportDIBWarning(kNoMemoryText);
      return FALSE;
    }
    BI.biSizeImage = static_cast<DWORD>(dwSize);
  }
  const WORD nColors = GetColorsInPalette(&BI);
  if (BI.biClrUsed == 0) BI.biClrUsed = nColors;
  if (!PackedDIBSize(nColors, BI.biSizeImage)) {
    ReportDIBWarning(kNoMemoryText);
    return FALSE;
  }
  return TRUE;
}

// Opens a BMP file for reading; reports a missing name or a failed open.
HFILE OpenBMPFile(LPCSTR lpszFile) {
  if (lpszFile == nullptr) {
    ReportDIBWarning(kNoReadFileNameText);
    return HFILE_ERROR;
  }
  OFSTRUCT ofFileInfo;
  const HFILE hFile = OpenFile(lpszFile, &ofFileInfo, OF_READ);
  if (hFile == HFILE_ERROR) ReportDIBWarning(kOpenFileText);
  return hFile;
}

}  // namespace

INT IsBMPFile(LPCSTR lpszBMP) {
  const HFILE hFile = OpenBMPFile(lpszBMP);
  if (hFile == HFILE_ERROR) return 0;
  BITMAPFILEHEADER BFH;
  BITMAPINFOHEADER BI;
  INT nResult = 0;
  if (_lread(hFile, &BFH, sizeof(BFH)) != sizeof(BFH))
    ReportDIBWarning(kFileHeaderText);
  else if (BFH.bfType != BFT_BITMAP)
    nResult = 0;
  else if (_lread(hFile, &BI, sizeof(BI)) != sizeof(BI))
    ReportDIBWarning(kInfoHeaderText);
  else
    nResult = (BI.biSize == kWindowsHeaderSize || BI.biSize == kOS2HeaderSize) ? 1 : 0;
  _lclose(hFile);
  return nResult;
}

HGLOBAL ReadDIBInfo(HFILE hFile) {
  if (hFile == HFILE_ERROR) {
    ReportDIBWarning(kNoFileHandleText);
    return 0;
  }
  BITMAPFILEHEADER BFH;
  if (_lread(hFile, &BFH, sizeof(BFH)) != sizeof(BFH)) {
    ReportDIBWarning(kFileHeaderText);
    return 0;
  }
  if (BFH.bfType != BFT_BITMAP) {
    ReportDIBWarning(kNotBMPText);
    return 0;
  }
  BITMAPINFOHEADER BI;
  if (_lread(hFile, &BI, sizeof(BI)) != sizeof(BI)) {
    ReportDIBWarning(kInfoHeaderText);
    return 0;
  }
  const BOOL bOS2 = BI.biSize == kOS2HeaderSize;
  if (bOS2) {
    ConvertCoreHeader(BI);
    _llseek(hFile, -static_cast<LONG>(sizeof(BI) - kOS2HeaderSize), 1);
  }
  if (BI.biSize != kWindowsHeaderSize) {
    ReportDIBWarning(kUnknownFormatText);
    return 0;
  }
  if (!CompleteHeader(BI)) return 0;

  const WORD nColors = GetColorsInPalette(&BI);
  const HGLOBAL hDIB = GlobalAlloc(GHND, static_cast<WORD>(kWindowsHeaderSize + 4 * nColors));
  if (hDIB == 0) {
    ReportDIBWarning(kNoMemoryText);
    return 0;
  }
  auto* lpBI = static_cast<BYTE*>(GlobalLock(hDIB));
  std::memcpy(lpBI, &BI, sizeof(BI));
  BYTE* lpRGB = lpBI + kWindowsHeaderSize;
  if (nColors != 0) {
    if (bOS2) {
      _lread(hFile, lpRGB, static_cast<UINT>(3 * nColors));
      WidenCoreColors(lpRGB, nColors);
    } else {
      _lread(hFile, lpRGB, static_cast<UINT>(4 * nColors));
    }
  }
  GlobalUnlock(hDIB);
  if (BFH.bfOffBits != 0) _llseek(hFile, static_cast<LONG>(BFH.bfOffBits), 0);
  return hDIB;
}

HGLOBAL ReadDIB(LPCSTR lpszDIB) {
  const HFILE hFile = OpenBMPFile(lpszDIB);
  if (hFile == HFILE_ERROR) return 0;
  HGLOBAL hDIB = ReadDIBInfo(hFile);
  if (hDIB == 0) {
    ReportDIBWarning(kReadBMPText);
    _lclose(hFile);
    return 0;
  }
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const DWORD lSizeImage = lpBI->biSizeImage;
  const DWORD dwBitsOffset = DIBBitsOffset(lpBI);
  GlobalUnlock(hDIB);

  const HGLOBAL hGrown = GlobalReAlloc(hDIB, dwBitsOffset + lSizeImage, GHND);
  if (hGrown == 0) {
    ReportDIBWarning(kNoMemoryLeftText);
    GlobalFree(hDIB);
    _lclose(hFile);
    return 0;
  }
  hDIB = hGrown;
  auto* lpBits = static_cast<BYTE*>(GlobalLock(hDIB)) + dwBitsOffset;
  _hread(hFile, lpBits, static_cast<LONG>(lSizeImage));
  GlobalUnlock(hDIB);
  _lclose(hFile);
  return hDIB;
}
