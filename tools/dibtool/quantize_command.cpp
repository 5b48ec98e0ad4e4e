// dibtool quantize: any image the library reads, reduced by median cut to at most N colours
// and written as an 8-bit image with that colour table.
#include <cstdio>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "dib/dib.h"
#include "tools/dibtool/canvas.h"
#include "tools/dibtool/color_histogram.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_colors.h"
#include "tools/dibtool/image_transform.h"
#include "tools/dibtool/median_cut_palette.h"
#include "tools/dibtool/nearest_color.h"
#include "tools/dibtool/palette_refinement.h"
#include "tools/dibtool/pixel_mapping.h"
#include "tools/dibtool/quantize_progress.h"

namespace dibtool {
namespace {

constexpr WORD kDefaultColors = 256;

struct QuantizeOptions {
  WORD nColors = kDefaultColors;
  bool bPlain = false;   // MedianCut's own table, mapped by GetColorError
  bool bDither = false;  // Floyd-Steinberg error diffusion
};

std::optional<QuantizeOptions> ParseOptions(std::span<const std::string> args) {
  QuantizeOptions options;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--plain") {
      options.bPlain = true;
    } else if (args[i] == "--dither") {
      options.bDither = true;
    } else if (args[i] == "--colors" && i + 1 < args.size()) {
      const auto nColors = ParseWord(args[++i]);
      if (!nColors || *nColors < 2 || *nColors > 256) {
        std::fprintf(stderr, "dibtool quantize: --colors takes a number from 2 to 256\n");
        return std::nullopt;
      }
      options.nColors = *nColors;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The colour table: MedianCut's; or the image's own colours when they fit, else its boxes'
// true means refined.
std::vector<Rgb> ChoosePalette(const RgbRows& image, const QuantizeOptions& options) {
  CutPalette cut;
  {
    QuantizeProgress progress;
    cut = CutColorSpace(BuildHistogram(image), options.nColors);
    progress.finish();
  }
  if (options.bPlain) return cut.colors;
  if (auto own = DistinctColors(image, options.nColors)) return *std::move(own);
  return RefinePalette(image, cut, options.nColors).colors;
}

// The 8-bit image of the canvas's pixels through `palette`; 0 when it cannot be held.
HGLOBAL IndexedImage(const RgbRows& image, const std::vector<Rgb>& palette, const QuantizeOptions& options,
                     ChannelErrors& errors) {
  const auto nWidth = static_cast<WORD>(image.width), nHeight = static_cast<WORD>(image.height);
  const HGLOBAL hDIB = NewDib(nWidth, nHeight, 8, static_cast<WORD>(palette.size()));
  if (hDIB == 0) return 0;
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  auto* lpTable = reinterpret_cast<RGBQUAD*>(lpBI + 1);
  for (std::size_t i = 0; i < palette.size(); ++i) lpTable[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
  const IndexRows out = {reinterpret_cast<uint8_t*>(lpTable + palette.size()), DibRowBytes(nWidth, 8)};
  if (options.bPlain) {
    // GetColorError against every entry, once for each distinct colour of the image.
    NearestColorCache cache;
    const auto nearest = [&](Rgb c) { return cache(c, [&](Rgb q) { return NearestByColorError(palette, q); }); };
    errors = MapPixels(image, palette, nearest, options.bDither, out);
  } else {
    const NearestColorSearch search(palette);
    errors = MapPixels(
        image, palette, [&](Rgb c) { return search(c); }, options.bDither, out);
  }
  GlobalUnlock(hDIB);
  return hDIB;
}

HGLOBAL Quantize(HGLOBAL hDIB, const QuantizeOptions& options, ChannelErrors& errors) {
  const WORD nWidth = GetDIBWidth(hDIB), nHeight = GetDIBHeight(hDIB);
  const HGLOBAL hCanvas = NewCanvas(nWidth, nHeight);
  if (hCanvas == 0) {
    std::fprintf(stderr, "dibtool: no memory for a %u x %u image\n", nWidth, nHeight);
    return 0;
  }
  HGLOBAL hQuantized = 0;
  if (!DrawOnto(hCanvas, hDIB, false, nWidth, nHeight)) {
    std::fprintf(stderr, "dibtool: the image could not be drawn\n");
  } else {
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hCanvas));
    const RgbRows image = {reinterpret_cast<const uint8_t*>(lpBI + 1), nWidth, nHeight, DibRowBytes(nWidth, 24)};
    try {
      hQuantized = IndexedImage(image, ChoosePalette(image, options), options, errors);
    } catch (const std::bad_alloc&) {
      hQuantized = 0;
    }
    if (hQuantized == 0) std::fprintf(stderr, "dibtool: no memory for a %u x %u image\n", nWidth, nHeight);
    GlobalUnlock(hCanvas);
  }
  GlobalFree(hCanvas);
  return hQuantized;
}

}  // namespace

int RunQuantize(std::span<const std::string> args) {
  if (args.size() < 2) return kExitUsage;
  const auto options = ParseOptions(args);
  if (!options) return kExitUsage;
  ChannelErrors errors;
  const int status = TransformFile(args[0], args[1], [&](HGLOBAL hDIB) { return Quantize(hDIB, *options, errors); });
  if (status != kExitSuccess) return status;
  // Standard output may hold the image itself.
  std::FILE* report = args[1] == "-" ? stderr : stdout;
  std::fprintf(report, "mean squared error: red %.3f, green %.3f, blue %.3f\n", errors.red, errors.green, errors.blue);
  return kExitSuccess;
}

}  // namespace dibtool
