// The entry of a colour table nearest to a colour: the least squared distance, the lowest
// index among equals.
#pragma once

#include <array>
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
// cells cost more to find and fewer comparisons each.
class NearestColorSearch {
 public:
  explicit NearestColorSearch(std::span<const Rgb> palette, int nCellBits = 5);
  uint8_t operator()(Rgb color) const;

 private:
  static constexpr uint32_t kUnknown = UINT32_MAX;
  uint32_t candidates_of(uint32_t cell) const;

  std::vector<Rgb> palette_;
  int cell_bits_;
  // Red, green and blue of each entry, apart, padded to 256 entries with copies of the first.
  std::array<int, 256> levels_[3];
  // Each cell's candidates: its first in `candidates_`, and how many, or kUnknown.
  mutable std::vector<uint32_t> first_;
  mutable std::vector<uint16_t> count_;
  struct Candidate {
    Rgb color;
    uint8_t index;
  };
  mutable std::vector<Candidate> candidates_;
};

// Remembers the answer for each colour asked, so that each distinct colour of an image is
// searched once: a table of 2^24 answers, filled as colours come.
class NearestColorCache {
 public:
  NearestColorCache();
  // The answer of `search(color)`, asked only the first time.
  template <typename F>
  uint8_t operator()(Rgb color, const F& search) {
    const uint32_t key = (uint32_t{color.red} << 16) | (uint32_t{color.green} << 8) | color.blue;
    uint64_t& word = known_[key >> 6];
    const uint64_t bit = uint64_t{1} << (key & 63);
    if ((word & bit) == 0) {
      answers_[key] = search(color);
      word |= bit;
    }
    return answers_[key];
  }

 private:
  std::vector<uint64_t> known_;
  std::unique_ptr<uint8_t[]> answers_;
};

}  // namespace dibtool
