// dibtool convert: the image through a device-dependent bitmap and back, at a chosen depth
// and compression.
#include "dib/dib.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {
namespace {

// The DIB as a DDB of the screen, then a new DIB of that DDB, both through the image's
// own palette.
HGLOBAL ConvertThroughDDB(HGLOBAL hDIB, WORD nBPP, WORD nStyle) {
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  const HGLOBAL hNewDIB = hDDB != 0 ? DDBtoDIB(hDDB, hPal, nBPP, nStyle) : 0;
  if (hDDB != 0) DeleteObject(hDDB);
  if (hPal != 0) DeleteObject(hPal);
  return hNewDIB;
}

}  // namespace

int RunConvert(std::span<const std::string> args) {
  if (args.size() < 4 || args.size() > 5 || args[2] != "--bpp") return kExitUsage;
  const auto nBPP = ParseWord(args[3]);
  if (!nBPP || (*nBPP != 0 && !IsDIBDepth(*nBPP))) return kExitUsage;
  WORD nStyle = BI_RGB;
  if (args.size() == 5) {  // each compression has its one depth
    if (args[4] == "--rle8" && *nBPP == 8)
      nStyle = BI_RLE8;
    else if (args[4] == "--rle4" && *nBPP == 4)
      nStyle = BI_RLE4;
    else
      return kExitUsage;
  }
  return TransformFile(args[0], args[1], [&](HGLOBAL hDIB) { return ConvertThroughDDB(hDIB, *nBPP, nStyle); });
}

}  // namespace dibtool
