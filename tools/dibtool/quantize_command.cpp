// dibtool quantize: any image the library reads, reduced to at most N colours
// and written as an 8-bit image with that colour table.
#include <cstdio>

#include "dib/dib.h"
#include "tools/dibtool/color_reduction.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {

int RunQuantize(const Arguments& args) {
  const auto nColors = static_cast<WORD>(*args.number("--colors"));
  const bool bPlain = args.has("--plain"), bDither = args.has("--dither");
  ChannelErrors errors;
  const int status = TransformFile(args.operand(0), args.operand(1), [&](HGLOBAL hDIB) {
    const CanvasResult made = WithPixelsOf(hDIB, [&](const RgbRows& image) {
      const ImageColorSet colors(image);
      const MappedImage mapped = MapToPalette(image, colors, ChoosePalette(image, colors, nColors, bPlain), 8, bDither);
      errors = mapped.errors;
      return mapped.hDIB;
    });
    return made.hDIB != 0 ? Transformed{made.hDIB, kExitSuccess, {}} : Refused(made.reason);
  });
  if (status != kExitSuccess) return status;
  // Standard output may hold the image itself.
  std::FILE* report = args.operand(1) == "-" ? stderr : stdout;
  std::fprintf(report, "mean squared error: red %.3f, green %.3f, blue %.3f\n", errors.red, errors.green, errors.blue);
  return kExitSuccess;
}

}  // namespace dibtool
