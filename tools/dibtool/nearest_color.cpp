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
    : cell_bits_(nCellBits), first_(std::size_t{1} << (3 * nCellBits), kUnknown), count_(first_.size(), 0) {
  for (std::size_t i = 0; i < palette.size(); ++i) palette_.push_back({palette[i], static_cast<uint8_t>(i)});
  if (nCellBits > kCoarsestCellBits) coarser_ = std::make_unique<NearestColorSearch>(palette, nCellBits - 1);
}

NearestColorSearch::~NearestColorSearch() = default;

uint32_t NearestColorSearch::CellOf(Rgb color) const {
  const int shift = 8 - cell_bits_;
  return (uint32_t{color.red} >> shift << (2 * cell_bits_)) | (uint32_t{color.green} >> shift << cell_bits_) |
         (uint32_t{color.blue} >> shift);
}

// The entries that a cell's candidates are chosen from: those of the coarser cell that
// holds it, or the whole table.
std::span<const NearestColorSearch::Candidate> NearestColorSearch::pool_of(uint32_t cell) const {
  if (!coarser_) return palette_;
  const uint32_t mask = (1u << cell_bits_) - 1, coarse_bits = static_cast<uint32_t>(cell_bits_ - 1);
  const uint32_t red = (cell >> (2 * cell_bits_)) >> 1, green = ((cell >> cell_bits_) & mask) >> 1;
  const uint32_t blue = (cell & mask) >> 1;
  return coarser_->candidates_of((red << (2 * coarse_bits)) | (green << coarse_bits) | blue);
}

// An entry whose least distance to the cell exceeds some entry's greatest distance to it is
// farther from every colour of the cell than that entry: it can never be the nearest.
std::span<const NearestColorSearch::Candidate> NearestColorSearch::candidates_of(uint32_t cell) const {
  if (first_[cell] == kUnknown) {
    const int side = 256 >> cell_bits_, mask = (1 << cell_bits_) - 1, top = side - 1;
    const int red = static_cast<int>(cell >> (2 * cell_bits_)) * side;
    const int green = static_cast<int>((cell >> cell_bits_) & mask) * side;
    const int blue = static_cast<int>(cell & mask) * side;
    const std::span<const Candidate> pool = pool_of(cell);
    int nearest[256];
    int bound = INT32_MAX;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      const Rgb c = pool[i].color;
      nearest[i] = NearestOnAxis(c.red, red, red + top) + NearestOnAxis(c.green, green, green + top) +
                   NearestOnAxis(c.blue, blue, blue + top);
      bound = std::min(bound, FarthestOnAxis(c.red, red, red + top) + FarthestOnAxis(c.green, green, green + top) +
                                  FarthestOnAxis(c.blue, blue, blue + top));
    }
    first_[cell] = static_cast<uint32_t>(candidates_.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
      if (nearest[i] <= bound) candidates_.push_back(pool[i]);
    count_[cell] = static_cast<uint16_t>(candidates_.size() - first_[cell]);
  }
  return {candidates_.data() + first_[cell], count_[cell]};
}

uint8_t NearestColorSearch::operator()(Rgb color) const {
  uint8_t best_index = 0;
  uint32_t best = UINT32_MAX;
  // The candidates come in the table's order, so the first of equals is kept.
  for (const Candidate& candidate : candidates_of(CellOf(color))) {
    const uint32_t distance = SquaredDistance(candidate.color, color);
    if (distance < best) {
      best = distance;
      best_index = candidate.index;
    }
  }
  return best_index;
}

}  // namespace dibtool
