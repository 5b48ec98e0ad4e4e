// The entry of a colour table nearest to a colour: the least squared distance, the lowest
// index among equals.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tools/dibtool/rgb_pixels.h"

namespace dibtool {

// Asks GetColorError of every entry, first to last.
uint8_t NearestByColorError(std::span<const Rgb> palette, Rgb color);

// The same answer, fast: for each cell of the colour space that a colour falls in, the
// entries that can be nearest to some colour of the cell, found when the cell is first
// asked; a colour is compared with those alone. Cells of `nCellBits` bits a channel: fine
// cells cost more to find and fewer comparisons each. A cell's entries are sought among
// those of the cell one bit coarser that holds it, which has all that can be nearest there.
class NearestColorSearch {
 public:
  explicit NearestColorSearch(std::span<const Rgb> palette, int nCellBits = 5);
  ~NearestColorSearch();
  NearestColorSearch(const NearestColorSearch&) = delete;
  NearestColorSearch& operator=(const NearestColorSearch&) = delete;

  uint8_t operator()(Rgb color) const;

 private:
  struct Candidate {
    Rgb color;
    uint8_t index;
  };
  static constexpr uint32_t kUnknown = UINT32_MAX;
  static constexpr int kCoarsestCellBits = 2;

  uint32_t CellOf(Rgb color) const;
  // The candidates of a cell, found the first time it is asked.
  std::span<const Candidate> candidates_of(uint32_t cell) const;
  std::span<const Candidate> pool_of(uint32_t cell) const;

  int cell_bits_;
  std::vector<Candidate> palette_;
  std::unique_ptr<NearestColorSearch> coarser_;  // none at the coarsest cells
  // Each cell's candidates: its first in `candidates_`, and how many, or kUnknown.
  mutable std::vector<uint32_t> first_;
  mutable std::vector<uint16_t> count_;
  mutable std::vector<Candidate> candidates_;
};

}  // namespace dibtool
