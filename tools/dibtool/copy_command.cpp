// dibtool copy / expand: CopyDIB and RLEtoDIB from one BMP file to another.
#include "dib/dib.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {

int RunCopy(const Arguments& args) {
  return TransformFile(args.operand(0), args.operand(1), LibraryTransform(CopyDIB));
}

int RunExpand(const Arguments& args) {
  return TransformFile(args.operand(0), args.operand(1), LibraryTransform(RLEtoDIB));
}

}  // namespace dibtool
