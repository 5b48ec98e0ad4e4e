// dibtool copy / expand: CopyDIB and RLEtoDIB from one BMP file to another.
#include "dib/dib.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {

int RunCopy(std::span<const std::string> args) {
  if (args.size() != 2) return kExitUsage;
  return TransformFile(args[0], args[1], CopyDIB);
}

int RunExpand(std::span<const std::string> args) {
  if (args.size() != 2) return kExitUsage;
  return TransformFile(args[0], args[1], RLEtoDIB);
}

}  // namespace dibtool
