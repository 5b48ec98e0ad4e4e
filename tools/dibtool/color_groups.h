// The colours of an image as weighted points for the passes that choose a colour table:
// each distinct colour alone, or, where the colours are many, the colours of each cell of
// 6 bits a channel gathered into one point at their mean. A pass then costs the cells that
// the image occupies, which are a fraction of its colours, and a colour lies at most 2
// levels a channel from its point.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/dibtool/image_color_set.h"

namespace dibtool {

// Up to this many colours each is a point of its own (64 colours share a cell at the most,
// so past it there are more cells than a table has entries).
constexpr std::size_t kMostUngroupedColors = 16384;

struct ColorGroups {
  int cell_bits = 8;                         // of each channel of `cell`
  std::vector<std::array<uint8_t, 3>> cell;  // red, green, blue
  std::vector<uint32_t> count;               // pixels
  std::vector<std::array<uint64_t, 3>> sum;  // of the pixels' levels
  std::vector<std::array<float, 3>> mean;
  std::vector<uint32_t> group_of;  // each colour's, in the order of the set
  std::vector<float> radius;       // how far the farthest colour of each lies from its mean

  std::size_t size() const { return count.size(); }
};

// The colours of `set` in cells of nCellBits (1 to 8) a channel, each cell where its first
// colour comes in the set.
ColorGroups GroupColors(const ImageColorSet& set, int nCellBits);

// Each colour alone when they are few, else in cells of 6 bits.
ColorGroups GroupColors(const ImageColorSet& set);

}  // namespace dibtool
