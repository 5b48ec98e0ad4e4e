// An image of no more colours than a table holds needs no reduction: its own colours are
// the table, and every pixel keeps its colour.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tools/dibtool/rgb_pixels.h"

namespace dibtool {

// The image's distinct colours in the order they first appear; nothing when there are more
// than `most`.
std::optional<std::vector<Rgb>> DistinctColors(const RgbRows& image, std::size_t most);

}  // namespace dibtool
