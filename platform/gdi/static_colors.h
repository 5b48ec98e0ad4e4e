// The twenty static colours of a 256-colour display: the system palette's first ten and last
// ten entries, which no program's palette replaces, so that windows, text and the stock
// objects keep their colours whatever an image realises.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "win16/gdi.h"

namespace platform::gdi {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticColorCount = 20;
constexpr int kStaticColorsAtEachEnd = kStaticColorCount / 2;

// Whether a system-palette index holds a static colour.
constexpr bool IsStaticIndex(int index) {
  return index < kStaticColorsAtEachEnd || index >= kSystemPaletteSize - kStaticColorsAtEachEnd;
}

// The system palette as a 256-colour display starts: the static colours at its ends, black
// between them. Entry i and entry 255 - i are (near) opposite colours, so that inverting an
// index inverts the colour of a static pixel: black and white, dark red and cyan, ...
std::span<const RGBQUAD> StartingSystemPalette();

}  // namespace platform::gdi
