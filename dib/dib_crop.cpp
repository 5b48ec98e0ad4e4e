// Cutting a rectangle out of an uncompressed packed DIB into a new one. 24-bit rows are
// copied by hand; the other depths go through the DIB driver, which shifts the pixels that
// are narrower than a byte.
#include <algorithm>
#include <cstring>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

// The part of the crop rectangle that lies inside the source, in source columns and in
// stored rows (row 0 is the bottom one). Computed in 32 bits, so that no bound wraps.
struct CropArea {
  DWORD xBegin, xEnd, yBegin, yEnd;
  DWORD Width() const { return xEnd - xBegin; }
  DWORD Height() const { return yEnd - yBegin; }
  bool Empty() const { return Width() == 0 || Height() == 0; }
};

CropArea ClipToSource(const BITMAPINFOHEADER* lpBI, WORD nX, WORD nY, WORD nWidth, WORD nHeight) {
  const auto dwSourceWidth = static_cast<DWORD>(lpBI->biWidth);
  const auto dwSourceHeight = static_cast<DWORD>(lpBI->biHeight);
  const DWORD xBegin = std::min<DWORD>(nX, dwSourceWidth);
  const DWORD yBegin = std::min<DWORD>(nY, dwSourceHeight);
  return {xBegin, std::min<DWORD>(DWORD{nX} + nWidth, dwSourceWidth), yBegin,
          std::min<DWORD>(DWORD{nY} + nHeight, dwSourceHeight)};
}

// A source that the crop can read: a depth of the library, a size that is not negative,
// and a block that holds all of its rows.
bool IsCroppable(HGLOBAL hDIB, const BITMAPINFOHEADER* lpBI) {
  const WORD nBitCount = lpBI->biBitCount;
  if (!IsDIBDepth(nBitCount)) return false;
  if (lpBI->biWidth < 0 || lpBI->biHeight < 0) return false;
  const uint64_t dwNeeded = DIBBitsOffset(lpBI) + DIBImageSize(static_cast<uint64_t>(lpBI->biWidth),
                                                               static_cast<uint64_t>(lpBI->biHeight), nBitCount);
  return dwNeeded <= GlobalSize(hDIB);
}

void CopyRgb24Rows(const BITMAPINFOHEADER* lpBI, const BYTE* _lpBits, BYTE* _lpNewBits, WORD nWidth, WORD nY,
                   const CropArea& area) {
  const uint64_t dwIncr = DIBRowLength(static_cast<uint64_t>(lpBI->biWidth), 24);
  const uint64_t dwNewIncr = DIBRowLength(nWidth, 24);
  for (DWORD nLine = area.yBegin; nLine < area.yEnd; ++nLine) {
    const BYTE* lpBits = _lpBits + nLine * dwIncr + 3ull * area.xBegin;
    BYTE* lpNewBits = _lpNewBits + (nLine - nY) * dwNewIncr;
    std::memcpy(lpNewBits, lpBits, 3ull * area.Width());
  }
}

// Draws the source's part of the rectangle into the new block; FALSE when the driver
// cannot be opened. Device rows run top-down, so the rectangle's bottom stored row lands
// on the new image's last device row.
BOOL CopyThroughDriver(const BITMAPINFO* lpNewBMI, const BITMAPINFO* lpBMI, const BYTE* lpBits, WORD nHeight, WORD nY,
                       const CropArea& area) {
  const HDC hDC = CreateDC(kDIBDriver, nullptr, nullptr, lpNewBMI);
  if (hDC == 0) return FALSE;
  if (!area.Empty()) {
    const auto yDest = static_cast<INT>(nHeight - (area.yEnd - nY));
    const auto nAreaWidth = static_cast<INT>(area.Width());
    const auto nAreaHeight = static_cast<INT>(area.Height());
    StretchDIBits(hDC, 0, yDest, nAreaWidth, nAreaHeight, static_cast<INT>(area.xBegin), static_cast<INT>(area.yBegin),
                  nAreaWidth, nAreaHeight, lpBits, lpBMI, DIB_RGB_COLORS, SRCCOPY);
  }
  DeleteDC(hDC);
  return TRUE;
}

// The text that refuses the source, or nullptr when the crop can go ahead.
LPCSTR RefuseSource(HGLOBAL hDIB, const BITMAPINFOHEADER* lpBI) {
  if (GlobalSize(hDIB) < sizeof(BITMAPINFOHEADER)) return kUnknownFormatText;
  if (lpBI->biSize != sizeof(BITMAPINFOHEADER)) return kNoOS2Text;
  if (lpBI->biCompression != BI_RGB) return kNoRLESupportText;
  if (!IsCroppable(hDIB, lpBI)) return kUnknownFormatText;
  return nullptr;
}

}  // namespace

CropLimit BrokenCropLimit(const BITMAPINFOHEADER* lpBI, WORD nX, WORD nY, WORD nWidth, WORD nHeight) {
  const WORD nBitCount = lpBI->biBitCount;
  if (nBitCount != 24) {
    const CropArea area = ClipToSource(lpBI, nX, nY, nWidth, nHeight);
    if (nHeight > kMaxDeviceCoordinate) return CropLimit::kDriverHeight;
    if (area.xEnd > kMaxDeviceCoordinate) return CropLimit::kDriverRight;
    if (area.yEnd > kMaxDeviceCoordinate) return CropLimit::kDriverTop;
  }
  const WORD nTable = DIBTableRoom(nBitCount, GetColorsInPalette(lpBI));
  if (!PackedDIBSize(nTable, DIBImageSize(nWidth, nHeight, nBitCount))) return CropLimit::kBlockSize;
  return CropLimit::kNone;
}

HGLOBAL CropDIB(HGLOBAL hDIB, WORD nX, WORD nY, WORD nWidth, WORD nHeight) {
  if (hDIB == 0) {
    ReportDIBWarning(kNoDIBText);
    return 0;
  }
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  LPCSTR lpszRefusal = RefuseSource(hDIB, lpBI);
  const CropArea area = lpszRefusal ? CropArea{} : ClipToSource(lpBI, nX, nY, nWidth, nHeight);
  if (!lpszRefusal) {
    // A block too large is left to the allocation, which reports the lack of memory.
    const CropLimit limit = BrokenCropLimit(lpBI, nX, nY, nWidth, nHeight);
    if (limit != CropLimit::kNone && limit != CropLimit::kBlockSize) lpszRefusal = kUnknownFormatText;
  }
  if (lpszRefusal) {
    ReportDIBWarning(lpszRefusal);
    GlobalUnlock(hDIB);
    return 0;
  }

  BITMAPINFOHEADER* lpNewBI = nullptr;
  const HGLOBAL hNewDIB = NewDIBLike(lpBI, nWidth, nHeight, &lpNewBI);
  if (hNewDIB == 0) {
    GlobalUnlock(hDIB);
    return 0;
  }
  const BYTE* lpBits = reinterpret_cast<const BYTE*>(lpBI) + DIBBitsOffset(lpBI);
  BYTE* lpNewBits = reinterpret_cast<BYTE*>(lpNewBI) + DIBBitsOffset(lpNewBI);
  BOOL bDrawn = TRUE;
  if (lpBI->biBitCount == 24)
    CopyRgb24Rows(lpBI, lpBits, lpNewBits, nWidth, nY, area);
  else
    bDrawn = CopyThroughDriver(reinterpret_cast<const BITMAPINFO*>(lpNewBI), reinterpret_cast<const BITMAPINFO*>(lpBI),
                               lpBits, nHeight, nY, area);
  return FinishDriverDIB(hDIB, hNewDIB, bDrawn);
}
