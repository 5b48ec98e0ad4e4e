#include "tools/dibtool/nearest_color.h"

#include <algorithm>

#include "dib/dib.h"

namespace dibtool {

uint8_t NearestByColorError(std::span<const Rgb> palette, Rgb color) {
  uint8_t nBest = 0;
  LONG lBest = 0;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const LONG lError =
        GetColorError(color.red - palette[i].red, color.green - palette[i].green, color.blue - palette[i].blue);
    if (i == 0 || lError < lBest) {
      nBest = static_cast<uint8_t>(i);
      lBest = lError;
    }
  }
  return nBest;
}

namespace {

// The squared distance from a level to the nearest and to the farthest level of a cell's
// range low .. high on one axis.
inline int NearestOnAxis(int level, int low, int high) {
  const int distance = std::max(0, std::max(low - level, level - high));
  return distance * distance;
}
inline int FarthestOnAxis(int level, int low, int high) {
  const int distance = std::max(level - low, high - level);
  return distance * distance;
}

}  // namespace

NearestColorSearch::NearestColorSearch(std::span<const Rgb> palette, int nCellBits)
    : palette_(palette.begin(), palette.end()),
      cell_bits_(nCellBits),
      first_(std::size_t{1} << (3 * nCellBits), kUnknown),
      count_(first_.size(), 0) {
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb c = palette_.empty() ? Rgb{} : palette_[i < palette_.size() ? i : 0];
    levels_[0][i] = c.red;
    levels_[1][i] = c.green;
    levels_[2][i] = c.blue;
  }
}

// An entry whose least distance to the cell exceeds some entry's greatest distance to it is
// farther from every colour of the cell than that entry: it can never be the nearest.
uint32_t NearestColorSearch::candidates_of(uint32_t cell) const {
  if (first_[cell] != kUnknown) return cell;
  const int side = 256 >> cell_bits_, mask = (1 << cell_bits_) - 1;
  const int red = static_cast<int>(cell >> (2 * cell_bits_)) * side;
  const int green = static_cast<int>((cell >> cell_bits_) & mask) * side;
  const int blue = static_cast<int>(cell & mask) * side;
  const int top = side - 1;
  const int* r = levels_[0].data();
  const int* g = levels_[1].data();
  const int* b = levels_[2].data();
  int nearest[256];
  int bound = INT32_MAX;
  for (std::size_t i = 0; i < 256; ++i) {
    nearest[i] = NearestOnAxis(r[i], red, red + top) + NearestOnAxis(g[i], green, green + top) +
                 NearestOnAxis(b[i], blue, blue + top);
    bound = std::min(bound, FarthestOnAxis(r[i], red, red + top) + FarthestOnAxis(g[i], green, green + top) +
                                FarthestOnAxis(b[i], blue, blue + top));
  }
  first_[cell] = static_cast<uint32_t>(candidates_.size());
  for (std::size_t i = 0; i < palette_.size(); ++i)
    if (nearest[i] <= bound) candidates_.push_back({palette_[i], static_cast<uint8_t>(i)});
  count_[cell] = static_cast<uint16_t>(candidates_.size() - first_[cell]);
  return cell;
}

uint8_t NearestColorSearch::operator()(Rgb color) const {
  const int shift = 8 - cell_bits_;
  const uint32_t cell = candidates_of((uint32_t{color.red} >> shift << (2 * cell_bits_)) |
                                      (uint32_t{color.green} >> shift << cell_bits_) | (uint32_t{color.blue} >> shift));
  const Candidate* candidate = candidates_.data() + first_[cell];
  uint8_t best_index = 0;
  uint32_t best = UINT32_MAX;
  // The candidates come in the table's order, so the first of equals is kept.
  for (uint16_t i = 0; i < count_[cell]; ++i) {
    const uint32_t distance = SquaredDistance(candidate[i].color, color);
    if (distance < best) {
      best = distance;
      best_index = candidate[i].index;
    }
  }
  return best_index;
}

NearestColorCache::NearestColorCache() : known_((1u << 24) / 64, 0), answers_(new uint8_t[1u << 24]) {}

}  // namespace dibtool
