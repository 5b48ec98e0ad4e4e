// Any file at all ends as a packed DIB whose header matches its block, or as a refusal.
#include <cstdlib>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::BeginInput();
  const std::string& file = fuzzing::WriteScratchFile(data, size);
  IsBMPFile(file.c_str());
  if (const HGLOBAL hDIB = ReadDIB(file.c_str())) {
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    const uint64_t needed = 40ull + 4ull * GetColorsInPalette(lpBI) + lpBI->biSizeImage;
    if (lpBI->biSize != 40 || GlobalSize(hDIB) < needed) std::abort();
    GlobalUnlock(hDIB);
    GlobalFree(hDIB);
  }
  fuzzing::EndInput();
  return 0;
}
