// Reading BMP files, in the Windows form (40-byte header) and the OS/2 form (12-byte
// core header), into packed DIBs.
#include <algorithm>
#include <cstring>
#include <optional>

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

// The largest image that ReadDIB itself takes: any that 32-bit sizes can hold.
constexpr DWORD kAnySize = 0xFFFFFFFF;

// How large an image the caller can place, and how many bytes the file holds from where
// its bits start (nothing when the file cannot tell).
struct HeaderBounds {
  DWORD dwMaxWidth;
  DWORD dwMaxHeight;
  std::optional<DWORD> dwBitsHeld;
};

// The size of the bits as they are stored. Uncompressed bits have the size of their rows,
// whatever the header says; what the file lacks of them reads as 0. A run-length stream
// keeps its stored size (its uncompressed size when that is 0), but is no longer than what
// the file holds behind the bits' offset, so that a small file cannot ask for a block of
// gigabytes.
uint64_t StoredBitsSize(const BITMAPINFOHEADER& BI, std::optional<DWORD> dwBitsHeld) {
  const uint64_t dwRowsSize =
      DIBImageSize(static_cast<uint64_t>(BI.biWidth), static_cast<uint64_t>(BI.biHeight), BI.biBitCount);
  if (BI.biCompression == BI_RGB) return dwRowsSize;
  const uint64_t dwSize = BI.biSizeImage != 0 ? BI.biSizeImage : dwRowsSize;
  return dwBitsHeld && dwSize > *dwBitsHeld ? *dwBitsHeld : dwSize;
}

// Checks the header and fills in biSizeImage and biClrUsed as they are stored; reports
// and gives FALSE for a header that the library cannot hold, or that is larger than the
// caller can place.
BOOL CompleteHeader(BITMAPINFOHEADER& BI, const HeaderBounds& bounds) {
  if (!IsSupportedLayout(BI) || BI.biClrUsed > kMaxColors || static_cast<DWORD>(BI.biWidth) > bounds.dwMaxWidth ||
      static_cast<DWORD>(BI.biHeight) > bounds.dwMaxHeight) {
    ReportDIBWarning(kUnknownFormatText);
    return FALSE;
  }
  const uint64_t dwSize = StoredBitsSize(BI, bounds.dwBitsHeld);
  const WORD nColors = GetColorsInPalette(&BI);
  // A size beyond 32 bits would wrap into a block smaller than its bits.
  if (!PackedDIBSize(nColors, dwSize)) {
    ReportDIBWarning(kNoMemoryText);
    return FALSE;
  }
  BI.biSizeImage = static_cast<DWORD>(dwSize);
  if (BI.biClrUsed == 0) BI.biClrUsed = nColors;
  return TRUE;
}

// How many bytes the file holds from where the bits start: at bfOffBits, or behind a
// colour table of nTableBytes that starts at the file's position. The position stays.
std::optional<DWORD> BitsHeldByFile(HFILE hFile, DWORD dwOffBits, DWORD nTableBytes) {
  const LONG lHere = _llseek(hFile, 0, 1);
  const LONG lEnd = _llseek(hFile, 0, 2);
  if (lHere < 0 || lEnd < 0 || _llseek(hFile, lHere, 0) != lHere) return std::nullopt;
  const uint64_t dwBitsAt = dwOffBits != 0 ? dwOffBits : uint64_t{static_cast<DWORD>(lHere)} + nTableBytes;
  return static_cast<uint64_t>(lEnd) > dwBitsAt ? static_cast<DWORD>(lEnd - dwBitsAt) : 0;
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

// ReadDIBInfo for a caller that can place no image larger than dwMaxWidth x dwMaxHeight.
HGLOBAL ReadDIBInfoWithin(HFILE hFile, DWORD dwMaxWidth, DWORD dwMaxHeight) {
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
  const DWORD nTableBytes = (bOS2 ? 3u : 4u) * GetColorsInPalette(&BI);
  if (!CompleteHeader(BI, {dwMaxWidth, dwMaxHeight, BitsHeldByFile(hFile, BFH.bfOffBits, nTableBytes)})) return 0;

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

HGLOBAL ReadDIBInfo(HFILE hFile) { return ReadDIBInfoWithin(hFile, kAnySize, kAnySize); }

HGLOBAL ReadDIB(LPCSTR lpszDIB) { return ReadDIBWithin(lpszDIB, kAnySize, kAnySize); }

HGLOBAL ReadDIBWithin(LPCSTR lpszDIB, DWORD dwMaxWidth, DWORD dwMaxHeight) {
  const HFILE hFile = OpenBMPFile(lpszDIB);
  if (hFile == HFILE_ERROR) return 0;
  HGLOBAL hDIB = ReadDIBInfoWithin(hFile, dwMaxWidth, dwMaxHeight);
  if (hDIB == 0) {
    ReportDIBWarning(kReadBMPText);
    _lclose(hFile);
    return 0;
  }
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const DWORD lSizeImage = lpBI->biSizeImage;
  const DWORD dwBitsOffset = DIBBitsOffset(lpBI);
  GlobalUnlock(hDIB);

  // Where the file holds all the bits they overwrite the grown part at once, which need not
  // be cleared first; a short file's block is zeroed as it grows, so that what the file
  // lacks costs no memory until it is written.
  const UINT wGrow = BitsHeldByFile(hFile, 0, 0).value_or(0) >= lSizeImage ? GMEM_MOVEABLE : GHND;
  const HGLOBAL hGrown = GlobalReAlloc(hDIB, dwBitsOffset + lSizeImage, wGrow);
  if (hGrown == 0) {
    ReportDIBWarning(kNoMemoryLeftText);
    GlobalFree(hDIB);
    _lclose(hFile);
    return 0;
  }
  hDIB = hGrown;
  auto* lpBits = static_cast<BYTE*>(GlobalLock(hDIB)) + dwBitsOffset;
  const LONG lRead = _hread(hFile, lpBits, static_cast<LONG>(lSizeImage));
  // The count is 32 bits wide, past 2 GiB as well; -1 alone means that nothing was read. A
  // file that gave less than it held a moment ago leaves the rest to be cleared here.
  const DWORD dwFilled = lRead == -1 ? 0 : std::min(static_cast<DWORD>(lRead), lSizeImage);
  if (wGrow == GMEM_MOVEABLE) std::memset(lpBits + dwFilled, 0, lSizeImage - dwFilled);
  GlobalUnlock(hDIB);
  _lclose(hFile);
  return hDIB;
}
