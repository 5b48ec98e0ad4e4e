// Brush patterns for displays of few colours: a colour that the display cannot show is
// painted as an 8 x 8 ordered dither of colours it can, whose average comes near it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gdi/surface.h"

namespace platform::gdi {

// Colour-table indices of an 8 x 8 tile, laid on the surface from its pixel (0, 0), so
// that neighbouring fills meet without a seam.
struct BrushPattern {
  std::array<uint8_t, 64> cells{};

  uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>((y & 7) * 8 + (x & 7))]; }
  bool solid() const;
};

// The 8 x 8 ordered-dither thresholds, 0 to 63, each once: any share of the cells below a
// threshold is spread as evenly as 64 cells allow.
const std::array<uint8_t, 64>& DitherThresholds();

// The pattern for `rgb` made of `colors` (at most 256): 64 colours picked one by one so
// that their running average stays nearest to `rgb`, the darker ones at the lower
// thresholds. A colour of the table itself gives a solid pattern of its own index.
BrushPattern OrderedDither(Rgb rgb, std::span<const RGBQUAD> colors);

// OrderedDither over the sixteen VGA colours, remembered for the last colours asked for.
BrushPattern VgaBrushPattern(Rgb rgb);

}  // namespace platform::gdi
