// Writing a packed DIB as a BMP file: a file header, then the whole block unchanged.
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

namespace {

constexpr DWORD kFileAndInfoHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

}  // namespace

BOOL WriteDIB(LPCSTR lpszDIB, HGLOBAL hDIB) {
  if (hDIB == 0) {
    ReportDIBWarning(kNoDIBText);
    return FALSE;
  }
  if (lpszDIB == nullptr) {
    ReportDIBWarning(kNoWriteFileNameText);
    return FALSE;
  }
  OFSTRUCT ofFileInfo;
  const HFILE hFile = OpenFile(lpszDIB, &ofFileInfo, OF_CREATE | OF_WRITE);
  if (hFile == HFILE_ERROR) {
    ReportDIBWarning(kCreateFileText);
    return FALSE;
  }
  const DWORD lSize = GlobalSize(hDIB);
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  BITMAPFILEHEADER BFH{};
  BFH.bfType = BFT_BITMAP;
  BFH.bfSize = lSize + sizeof(BITMAPFILEHEADER);
  // In 32 bits: the largest tables that the reader takes would wrap a 16-bit offset into
  // the headers, and the file would not read back.
  const BITMAPINFOHEADER BI = HeaderInBlock(hDIB, lpBI);  // a short block is not read past
  BFH.bfOffBits = kFileAndInfoHeaders + 4u * GetColorsInPalette(&BI);
  _lwrite(hFile, &BFH, sizeof(BFH));
  const LONG lWritten = _hwrite(hFile, lpBI, static_cast<LONG>(lSize));
  const BOOL bWritten = static_cast<DWORD>(lWritten) == lSize;
  if (!bWritten) ReportDIBWarning(kWriteFileText);
  GlobalUnlock(hDIB);
  _lclose(hFile);
  return bWritten;
}
