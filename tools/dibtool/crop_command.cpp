// dibtool crop: CropDIB of a rectangle whose X and Y count from the image's bottom left.
#include "dib/dib.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {

int RunCrop(std::span<const std::string> args) {
  if (args.size() != 6) return kExitUsage;
  const auto x = ParseWord(args[2]), y = ParseWord(args[3]);
  const auto width = ParseWord(args[4]), height = ParseWord(args[5]);
  if (!x || !y || !width || !height) return kExitUsage;
  return TransformFile(args[0], args[1], [&](HGLOBAL hDIB) { return CropDIB(hDIB, *x, *y, *width, *height); });
}

}  // namespace dibtool
