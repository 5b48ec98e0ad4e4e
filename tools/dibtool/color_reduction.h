// An image brought to a colour table of at most 256 entries: the table chosen for it (or
// given), and each pixel written as the index of its nearest entry, at 1, 4 or 8 bits.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/dibtool/image_color_set.h"
#include "tools/dibtool/pixel_mapping.h"
#include "tools/dibtool/rgb_pixels.h"
#include "win16/windows.h"

namespace dibtool {

struct ChosenPalette {
  std::vector<Rgb> colors;
  std::vector<uint8_t> entry_of;  // each colour's nearest entry, where the choice found them
};

// The colour table of at most nColors entries for the image, whose colours are `colors`:
// MedianCut's own with `bPlain`; else the image's own colours when they fit, else the means
// of boxes cut by error (variance_split.h), refined on groups of colours and then on the
// colours themselves.
ChosenPalette ChoosePalette(const RgbRows& image, const ImageColorSet& colors, WORD nColors, bool bPlain);

struct MappedImage {
  HGLOBAL hDIB = 0;  // 0 when it cannot be held
  ChannelErrors errors;
};

// A new packed DIB of nBitCount bits (1, 4 or 8) whose colour table is `palette`, as it is,
// with each pixel its nearest entry (the least squared distance, the lowest index among
// equals, as GetColorError against every entry gives it), found once for each of the
// image's `colors` unless the palette knows them. `bDither` spreads the errors, and asks for
// each pixel's colour.
MappedImage MapToPalette(const RgbRows& image, const ImageColorSet& colors, const ChosenPalette& palette,
                         WORD nBitCount, bool bDither);

// Gives `use` the pixels of `hDIB` as 24-bit rows: its own where they are such rows, else
// those of a 24-bit canvas it is drawn onto. Gives `use`'s image, or 0 and why the image
// could not be made (`use` throws no std::bad_alloc past here).
struct CanvasResult {
  HGLOBAL hDIB = 0;
  std::string reason;
};
CanvasResult WithPixelsOf(HGLOBAL hDIB, const std::function<HGLOBAL(const RgbRows& image)>& use);

}  // namespace dibtool
