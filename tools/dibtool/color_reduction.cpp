/*
 * Chooses a colour table for rows of 24-bit pixels, writes each pixel as an index into it, and
 * lends such rows from a DIB to a callback. ChoosePalette hands on the table and, after its
 * refining passes, each colour's entry too, which MapToPalette then uses instead of searching
 * again. Without dithering, search and error sum run once a distinct colour, and a pixel only
 * looks up its colour's slot, so the colour set must come from the same image.
 */
#include "tools/dibtool/color_reduction.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "dib/dib.h"
#include "tools/dibtool/canvas.h"
#include "tools/dibtool/color_groups.h"
#include "tools/dibtool/color_histogram.h"
#include "tools/dibtool/color_set_refinement.h"
#include "tools/dibtool/group_refinement.h"
#include "tools/dibtool/image_colors.h"
#include "tools/dibtool/median_cut_palette.h"
#include "tools/dibtool/nearest_color.h"
#include "tools/dibtool/quantize_progress.h"
#include "tools/dibtool/variance_split.h"

namespace dibtool {
namespace {

// Packs one index a byte, `width` to a row, into rows of nBitCount bits, the leftmost pixel
// in the highest bits.
void PackIndices(const std::vector<uint8_t>& indices, uint32_t width, uint32_t height, WORD nBitCount, uint8_t* bits) {
  // The indices lie without padding between rows, while the packed rows are padded to 4 bytes: 5
  // pixels at 4 bits take 3 bytes but a stride of 4.
  const std::size_t stride = DibRowBytes(width, nBitCount);
  const int per_byte = 8 / nBitCount;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* from = indices.data() + std::size_t{y} * width;
    uint8_t* to = bits + y * stride;
    for (uint32_t x = 0; x < width; ++x) {
      // At 4 bits pixel 0 is shifted by 4 and pixel 1 by 0; at 1 bit pixel 0 goes to bit 7 and
      // pixel 7 to bit 0.
      const int shift = 8 - nBitCount * (1 + static_cast<int>(x % per_byte));
      // The index is ORed into its byte, so the bits must be 0 beforehand, as NewDib leaves them.
      to[x / per_byte] = static_cast<uint8_t>(to[x / per_byte] | (from[x] << shift));
    }
  }
}

// Each pixel the entry of its colour; the error counted once a colour, times its pixels.
ChannelErrors MapThroughColors(const RgbRows& image, const ImageColorSet& colors, std::span<const Rgb> palette,
                               const std::vector<uint8_t>& entry_of, IndexRows out) {
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    uint8_t* lpIndex = out.bits + y * out.stride;
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) lpIndex[x] = entry_of[colors.slot(lpPixel)];
  }
  uint64_t sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Rgb color = colors.colors()[i], shown = palette[entry_of[i]];
    const int error[3] = {color.red - shown.red, color.green - shown.green, color.blue - shown.blue};
    // Ten pixels of a colour whose red is 3 off add 10 * 9 = 90 to the red sum; 64 bits keep large
    // images from overflowing it.
    for (int c = 0; c < 3; ++c) sum[c] += uint64_t{colors.counts()[i]} * static_cast<uint64_t>(error[c] * error[c]);
  }
  const double pixels = static_cast<double>(image.pixels());
  // An image without pixels has no mean error; zeros are given rather than a division by 0.
  if (pixels == 0) return {};
  return {static_cast<double>(sum[0]) / pixels, static_cast<double>(sum[1]) / pixels,
          static_cast<double>(sum[2]) / pixels};
}

// Dithering searches by pixel, because the spread errors make colours that the set does not hold.
// Otherwise one entry for each colour of the set is enough, either brought along by the palette or
// searched here.
ChannelErrors MapIndices(const RgbRows& image, const ImageColorSet& colors, const ChosenPalette& chosen, bool bDither,
                         IndexRows out) {
  const std::span<const Rgb> palette = chosen.colors;
  if (bDither) return MapPixelsDithered(image, palette, NearestColorSearch(palette), out);
  // An `entry_of` as long as the set came from the refining passes. The other ways of choosing a
  // palette leave it empty, and the search below fills the gap.
  if (chosen.entry_of.size() == colors.size()) return MapThroughColors(image, colors, palette, chosen.entry_of, out);
  const NearestColorSearch nearest(palette);
  std::vector<uint8_t> entry_of(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) entry_of[i] = nearest(colors.colors()[i]);
  return MapThroughColors(image, colors, palette, entry_of, out);
}

// The centres on whole levels, as a colour table holds them.
std::vector<Rgb> Rounded(const std::vector<std::array<float, 3>>& centres) {
  std::vector<Rgb> colors;
  // lround's level, clamped, without the maths library that dibtool would load at each start.
  const auto level = [](float value) {
    // Written as a negation so that a NaN also gives 0 instead of reaching the cast.
    if (!(value > 0)) return uint8_t{0};
    if (value >= 255) return uint8_t{255};
    // 127.5 gives 128. In float arithmetic the value just below 0.5 would round up to 1 when the
    // half is added; in double it stays below 1 and gives 0.
    return static_cast<uint8_t>(static_cast<double>(value) + 0.5);  // exact: a float and a half fit a double
  };
  for (const auto& centre : centres) colors.push_back({level(centre[0]), level(centre[1]), level(centre[2])});
  return colors;
}

}  // namespace

// Only the last of the three ways fills `entry_of`; the two early returns leave it empty, which
// tells MapIndices to search.
ChosenPalette ChoosePalette(const RgbRows& image, const ImageColorSet& colors, WORD nColors, bool bPlain) {
  if (bPlain) {
    QuantizeProgress progress;
    CutPalette cut = CutColorSpace(BuildHistogram(image), nColors);
    progress.finish();
    return {std::move(cut.colors), {}};
  }
  // Even when the set is small enough, DistinctColors may give nothing, and the choice then goes
  // on to the cutting below.
  if (colors.size() <= nColors)
    if (auto own = DistinctColors(image, nColors)) return {*std::move(own), {}};
  const ColorGroups groups = GroupColors(colors);
  // The split gives the starting centres, the passes on groups move them as floats, and only then
  // are they rounded to whole levels, since the last passes work on table entries.
  const RefinedCentres refined = RefineOnGroups(groups, SplitByError(groups, nColors));
  AssignedPalette assigned = RefineOnColorSet(colors, groups, Rounded(refined.centres));
  return {std::move(assigned.colors), std::move(assigned.entry_of)};
}

// The table must fit the bit count, as nothing here checks it: at most 2 entries for 1 bit, 16 for
// 4 and 256 for 8. Both sides of the image must fit a WORD.
MappedImage MapToPalette(const RgbRows& image, const ImageColorSet& colors, const ChosenPalette& chosen, WORD nBitCount,
                         bool bDither) {
  const std::span<const Rgb> palette = chosen.colors;
  const auto nWidth = static_cast<WORD>(image.width), nHeight = static_cast<WORD>(image.height);
  MappedImage mapped;
  mapped.hDIB = NewDib(nWidth, nHeight, nBitCount, static_cast<WORD>(palette.size()));
  if (mapped.hDIB == 0) return mapped;
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(mapped.hDIB));
  auto* lpTable = reinterpret_cast<RGBQUAD*>(lpBI + 1);
  for (std::size_t i = 0; i < palette.size(); ++i) lpTable[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
  // The pixels start right after the table, which has exactly as many entries as the palette, the
  // number NewDib was given.
  auto* lpBits = reinterpret_cast<uint8_t*>(lpTable + palette.size());
  // At 8 bits an index is already a byte of the image, so it is written in place with the padded
  // stride. Fewer bits go through a buffer of one byte a pixel, with the width as stride, and are
  // packed afterwards.
  if (nBitCount == 8) {
    mapped.errors = MapIndices(image, colors, chosen, bDither, {lpBits, DibRowBytes(nWidth, 8)});
  } else {
    std::vector<uint8_t> indices(std::size_t{nWidth} * nHeight);
    mapped.errors = MapIndices(image, colors, chosen, bDither, {indices.data(), nWidth});
    PackIndices(indices, nWidth, nHeight, nBitCount, lpBits);
  }
  GlobalUnlock(mapped.hDIB);
  return mapped;
}

namespace {

// The image's own rows where they are already what a canvas holds: 24 bits, uncompressed,
// bottom-up, and all there.
std::optional<RgbRows> OwnRows(HGLOBAL hDIB) {
  // When rows are given the memory stays locked, because they point into it, and the caller must
  // unlock it. When none are given it is unlocked here.
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  std::optional<RgbRows> rows;
  if (lpBI != nullptr && lpBI->biSize == sizeof(BITMAPINFOHEADER) && lpBI->biBitCount == 24 &&
      lpBI->biCompression == BI_RGB && lpBI->biPlanes == 1 && lpBI->biWidth > 0 && lpBI->biHeight > 0) {
    const auto width = static_cast<uint32_t>(lpBI->biWidth), height = static_cast<uint32_t>(lpBI->biHeight);
    // A 24-bit image may still carry a colour table, which has to be skipped to reach the pixels.
    const std::size_t offset = lpBI->biSize + std::size_t{GetColorsInPalette(lpBI)} * sizeof(RGBQUAD);
    const std::size_t stride = DibRowBytes(width, 24);
    // The header's size is held against the block's real size, so that no row reaches past its
    // end. A row of 3 pixels counts 12 bytes, not 9.
    if (offset + stride * height <= GlobalSize(hDIB))
      rows = RgbRows{reinterpret_cast<const uint8_t*>(lpBI) + offset, width, height, stride};
  }
  if (!rows) GlobalUnlock(hDIB);
  return rows;
}

// What `use` makes of the rows, or why it made nothing.
CanvasResult Use(const std::function<HGLOBAL(const RgbRows& image)>& use, const RgbRows& rows,
                 const std::string& no_memory) {
  // A 0 from `use` and a std::bad_alloc thrown in it end alike, with the reason of no memory.
  // Other exceptions pass through.
  CanvasResult result;
  try {
    result.hDIB = use(rows);
  } catch (const std::bad_alloc&) {
    result.hDIB = 0;
  }
  if (result.hDIB == 0) result.reason = no_memory;
  return result;
}

}  // namespace

// The rows are valid only while `use` runs: afterwards the image is unlocked or the canvas freed,
// so the image it makes must hold its own pixels.
CanvasResult WithPixelsOf(HGLOBAL hDIB, const std::function<HGLOBAL(const RgbRows& image)>& use) {
  const WORD nWidth = GetDIBWidth(hDIB), nHeight = GetDIBHeight(hDIB);
  const std::string no_memory =
      "no memory for a " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " image";
  if (const std::optional<RgbRows> own = OwnRows(hDIB)) {
    CanvasResult result = Use(use, *own, no_memory);
    GlobalUnlock(hDIB);
    return result;
  }
  const HGLOBAL hCanvas = NewCanvas(nWidth, nHeight);
  if (hCanvas == 0) return {0, no_memory};
  CanvasResult result;
  if (!DrawOnto(hCanvas, hDIB, false, nWidth, nHeight)) {
    result.reason = "the image could not be drawn";
  } else {
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hCanvas));
    // A canvas has no colour table, so its rows start directly after the header.
    result =
        Use(use, {reinterpret_cast<const uint8_t*>(lpBI + 1), nWidth, nHeight, DibRowBytes(nWidth, 24)}, no_memory);
    GlobalUnlock(hCanvas);
  }
  // Reached whether the drawing succeeded or not, so the canvas is released either way.
  GlobalFree(hCanvas);
  return result;
}

}  // namespace dibtool
