// Any block: RLEtoDIB ends in a valid uncompressed packed DIB of the source's size or a
// refusal, never reading outside the source block nor writing outside the new one. The
// input is laid out like a BMP file, so that the corpus seeds it: the packed DIB follows
// the 14-byte file header.
#include "dib/dib.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(BITMAPFILEHEADER)) return 0;
  fuzzing::BeginInput();
  const HGLOBAL hRLE = fuzzing::MakeBlock(data + sizeof(BITMAPFILEHEADER), size - sizeof(BITMAPFILEHEADER));
  if (const HGLOBAL hDIB = RLEtoDIB(hRLE)) {
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hRLE));
    const WORD nWidth = LOWORD(static_cast<DWORD>(lpBI->biWidth));
    const WORD nHeight = LOWORD(static_cast<DWORD>(lpBI->biHeight));
    GlobalUnlock(hRLE);
    fuzzing::CheckUncompressedDIB(hDIB, nWidth, nHeight);
    GlobalFree(hDIB);
  }
  GlobalFree(hRLE);
  fuzzing::EndInput();
  return 0;
}
