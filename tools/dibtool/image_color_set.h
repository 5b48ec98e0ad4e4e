// The distinct colours of an image, each with the number of its pixels, numbered densely in
// the order of their 24-bit values: a pass over the colours costs what the image's variety
// costs, not its size, and a pixel finds its colour's number without a search.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/dibtool/rgb_pixels.h"
#include "win16/windows.h"

namespace dibtool {

class ImageColorSet {
 public:
  explicit ImageColorSet(const RgbRows& image);

  std::size_t size() const { return colors_.size(); }
  const std::vector<Rgb>& colors() const { return colors_; }
  const std::vector<uint32_t>& counts() const { return counts_; }

  // The number of a colour that the image has: one bit a colour says which are there, and
  // the bits before it count the colours below it.
  uint32_t slot(const uint8_t* bgr) const {
    const uint32_t key = (uint32_t{bgr[2]} << 16) | (uint32_t{bgr[1]} << 8) | bgr[0];
    const uint64_t below = present_[key >> 6] & ((uint64_t{1} << (key & 63)) - 1);
    return block_rank_[key >> kBlockBits] + word_rank_[key >> 6] + BitsSet(below);
  }

 private:
  // The bits set in a word, inline: without an instruction for it in the baseline
  // processor, std::popcount calls out of line for every pixel.
  static uint32_t BitsSet(uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<uint32_t>((word * 0x0101010101010101u) >> 56);
  }

  static constexpr int kBlockBits = 12;  // a block of 64 words, no more colours than 16 bits count

  // Zeroed words in a global block, locked while it lives: a block that large comes in
  // pages that fault in at once, which costs less than a fault for every 4 KiB touched.
  class ZeroedWords {
   public:
    explicit ZeroedWords(std::size_t count);
    ~ZeroedWords();
    ZeroedWords(const ZeroedWords&) = delete;
    ZeroedWords& operator=(const ZeroedWords&) = delete;
    uint64_t& operator[](std::size_t i) const { return words_[i]; }

   private:
    HGLOBAL hBlock_;
    uint64_t* words_;
  };

  ZeroedWords present_;               // 2^24 bits, one a colour
  std::vector<uint32_t> block_rank_;  // the colours below each block of present_
  std::vector<uint16_t> word_rank_;   // those below each word, within its block
  std::vector<Rgb> colors_;
  std::vector<uint32_t> counts_;
};

}  // namespace dibtool
