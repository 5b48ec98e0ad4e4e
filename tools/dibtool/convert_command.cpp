// dibtool convert: the image at a chosen depth and compression. To fewer bits than it has,
// it is mapped to a colour table chosen for it (or given); otherwise it goes through a
// device-dependent bitmap and back, through its own palette.
#include <cstring>
#include <optional>
#include <vector>

#include "dib/dib.h"
#include "tools/dibtool/color_reduction.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_colors.h"
#include "tools/dibtool/image_transform.h"

namespace dibtool {
namespace {

struct ConvertOptions {
  WORD nBPP = 0;
  WORD nStyle = BI_RGB;
  bool bDither = false;
  std::optional<std::vector<Rgb>> palette;  // the user's table, as it is
};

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

// The colour table for the image at nBPP bits: its own colours when they fit; for 1 bit
// black and white; else the table that quantize chooses.
ChosenPalette TableFor(const RgbRows& image, const ImageColorSet& colors, WORD nBPP) {
  const WORD nColors = static_cast<WORD>(1u << nBPP);
  if (nBPP == 1) {
    if (auto own = DistinctColors(image, nColors)) return {*own, {}};
    return {{{0, 0, 0}, {255, 255, 255}}, {}};
  }
  return ChoosePalette(image, colors, nColors, false);
}

// DDBtoDIB gives the full table of the depth: the entries past `nColors` go again, and the
// bits move up behind the entries that stay.
void TrimColorTable(HGLOBAL hDIB, WORD nColors) {
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const WORD nHeld = GetColorsInPalette(lpBI);
  if (nColors < nHeld) {
    auto* lpTable = reinterpret_cast<RGBQUAD*>(lpBI + 1);
    std::memmove(lpTable + nColors, lpTable + nHeld, lpBI->biSizeImage);
    lpBI->biClrUsed = nColors;
  }
  GlobalUnlock(hDIB);
}

Transformed ReduceColors(HGLOBAL hDIB, const ConvertOptions& options) {
  WORD nColors = 0;
  const CanvasResult made = WithPixelsOf(hDIB, [&](const RgbRows& image) {
    const ImageColorSet colors(image);
    const ChosenPalette table =
        options.palette ? ChosenPalette{*options.palette, {}} : TableFor(image, colors, options.nBPP);
    nColors = static_cast<WORD>(table.colors.size());
    return MapToPalette(image, colors, table, options.nBPP, options.bDither).hDIB;
  });
  if (made.hDIB == 0) return Refused(made.reason);
  if (options.nStyle == BI_RGB) return {made.hDIB, kExitSuccess, {}};
  // Each pixel's colour is an entry of the table: the device bitmap keeps every index.
  const HGLOBAL hCompressed = ConvertThroughDDB(made.hDIB, options.nBPP, options.nStyle);
  GlobalFree(made.hDIB);
  if (hCompressed == 0) return Refused();
  TrimColorTable(hCompressed, nColors);
  return {hCompressed, kExitSuccess, {}};
}

Transformed Convert(HGLOBAL hDIB, const ConvertOptions& options) {
  const WORD nSourceBPP = GetDIBBitPerPixel(hDIB);
  const bool bFewerBits = options.nBPP != 0 && options.nBPP < nSourceBPP;
  if (options.palette || bFewerBits) return ReduceColors(hDIB, options);
  const HGLOBAL hNewDIB = ConvertThroughDDB(hDIB, options.nBPP, options.nStyle);
  return hNewDIB != 0 ? Transformed{hNewDIB, kExitSuccess, {}} : Refused();
}

// The colour table of the BMP file `name`; nothing after the line that says why it cannot
// serve nBPP bits.
std::optional<std::vector<Rgb>> ReadPalette(const std::string& name, WORD nBPP) {
  InputFile file;
  if (file.open(name) != kExitSuccess) return std::nullopt;
  const HGLOBAL hDIB = file.read_dib();
  if (hDIB == 0) return std::nullopt;
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const WORD nColors = GetColorsInPalette(lpBI);
  const auto* lpTable = reinterpret_cast<const RGBQUAD*>(lpBI + 1);
  std::vector<Rgb> table;
  for (WORD i = 0; i < nColors; ++i) table.push_back({lpTable[i].rgbRed, lpTable[i].rgbGreen, lpTable[i].rgbBlue});
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
  if (table.empty()) {
    file.report("has no colour table to give --palette");
    return std::nullopt;
  }
  if (table.size() > (1u << nBPP)) {
    file.report("its colour table has " + std::to_string(table.size()) + " entries, more than " +
                std::to_string(1u << nBPP) + " that --bpp " + std::to_string(nBPP) + " can index");
    return std::nullopt;
  }
  return table;
}

// The options as the table let them through, checked against each other; nothing after
// the usage error.
std::optional<ConvertOptions> CheckOptions(const Arguments& args) {
  ConvertOptions options;
  options.nBPP = static_cast<WORD>(*args.number("--bpp"));
  options.bDither = args.has("--dither");
  if (args.has("--rle8") && args.has("--rle4")) {
    UsageError("convert", "--rle8 and --rle4 exclude each other");
    return std::nullopt;
  }
  // Each compression has its one depth.
  if (args.has("--rle8")) options.nStyle = BI_RLE8;
  if (args.has("--rle4")) options.nStyle = BI_RLE4;
  if ((options.nStyle == BI_RLE8 && options.nBPP != 8) || (options.nStyle == BI_RLE4 && options.nBPP != 4)) {
    UsageError("convert", std::string(args.has("--rle8") ? "--rle8 wants --bpp 8" : "--rle4 wants --bpp 4") +
                              ", not --bpp " + std::to_string(options.nBPP));
    return std::nullopt;
  }
  if (args.has("--palette") && options.nBPP != 1 && options.nBPP != 4 && options.nBPP != 8) {
    UsageError("convert", "--palette wants --bpp 1, 4 or 8, the depths with a colour table, not --bpp " +
                              std::to_string(options.nBPP));
    return std::nullopt;
  }
  return options;
}

}  // namespace

int RunConvert(const Arguments& args) {
  std::optional<ConvertOptions> options = CheckOptions(args);
  if (!options) return kExitUsage;
  if (args.has("--palette")) {
    options->palette = ReadPalette(args.text("--palette"), options->nBPP);
    if (!options->palette) return kExitRefused;
  }
  return TransformFile(args.operand(0), args.operand(1), [&](HGLOBAL hDIB) { return Convert(hDIB, *options); });
}

}  // namespace dibtool
