// Any block and any rectangle: CropDIB ends in a valid uncompressed packed DIB or a refusal,
// and never reads outside the source block. The input is laid out like a BMP file, so that
// the corpus seeds it: the rectangle sits where the file header holds bfSize and the
// reserved words, and the packed DIB follows the file header.
#include <cstring>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(BITMAPFILEHEADER)) return 0;
  WORD rect[4];  // nX, nY, nWidth, nHeight
  std::memcpy(rect, data + 2, sizeof(rect));
  fuzzing::BeginInput();
  const HGLOBAL hDIB = fuzzing::MakeBlock(data + sizeof(BITMAPFILEHEADER), size - sizeof(BITMAPFILEHEADER));
  if (const HGLOBAL hCrop = CropDIB(hDIB, rect[0], rect[1], rect[2], rect[3])) {
    fuzzing::CheckUncompressedDIB(hCrop, rect[2], rect[3]);
    GlobalFree(hCrop);
  }
  GlobalFree(hDIB);
  fuzzing::EndInput();
  return 0;
}
