// dibtool crop: CropDIB of a rectangle whose X and Y count from the image's bottom left.
// A rectangle that the library cannot make is wrong usage, named by the limit it breaks.
#include <cstdio>
#include <string>

#include "dib/dib.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {
namespace {

// What the rectangle breaks, as the user reads it; empty when the library can make it.
std::string DescribeLimit(CropLimit limit, WORD nBitCount) {
  const std::string depth = std::to_string(nBitCount) + (nBitCount == 1 ? " bit" : " bits");
  switch (limit) {
    case CropLimit::kNone: return "";
    case CropLimit::kDriverHeight: return "H is more than 32767, the largest height at " + depth;
    case CropLimit::kDriverRight: return "X + W reach past column 32767 of the image, the last at " + depth;
    case CropLimit::kDriverTop: return "Y + H reach past row 32767 of the image, the last at " + depth;
    case CropLimit::kBlockSize: return "a W x H image at " + depth + " takes more than 4 GiB";
  }
  return "";
}

}  // namespace

int RunCrop(const Arguments& args) {
  static const char* const kNames[] = {"X", "Y", "W", "H"};
  WORD values[4];
  for (int i = 0; i < 4; ++i) {
    const auto value = ParseWord(args.operand(2 + i));
    if (!value) return UsageError("crop", std::string(kNames[i]) + " must be a whole number from 0 to 65535");
    values[i] = *value;
  }
  const WORD x = values[0], y = values[1], width = values[2], height = values[3];
  if (!WithinMaxPixels(width, height, "crop")) return kExitUsage;
  return TransformFile(args.operand(0), args.operand(1), [&](HGLOBAL hDIB) {
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    std::string broken;
    // A compressed source is the library's to refuse: no rectangle of it can be made.
    if (lpBI->biCompression == BI_RGB)
      broken = DescribeLimit(BrokenCropLimit(lpBI, x, y, width, height), lpBI->biBitCount);
    GlobalUnlock(hDIB);
    if (!broken.empty()) return Transformed{0, UsageError("crop", broken), {}};
    const HGLOBAL hCropped = CropDIB(hDIB, x, y, width, height);
    return hCropped != 0 ? Transformed{hCropped, kExitSuccess, {}} : Refused();
  });
}

}  // namespace dibtool
