// Bitmap faces drawn at one pixel size each (PCF strikes): where a logical font asks for
// exactly such a size, its text is the face's own hand-set pixels, which no rendering of an
// outline at that size matches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi_diagnostics.h"

namespace platform::gdi {

struct Strike {
  std::string path;
  int pixel_size = 0;  // the em, in pixels
  bool bold = false;
};

// The strike of `family` at `pixel_size` in the weight asked for, if there is one.
std::optional<Strike> FindStrike(FontFamily family, int pixel_size, bool bold);
// Changes whenever a pin of strikes changes.
unsigned StrikePinGeneration();

}  // namespace platform::gdi
