/*
 * Numbers an image's distinct colours in two passes over its pixels. The first marks the colours
 * present in a bitmap of 2^24 bits; a walk over that bitmap then fills both rank tables and the
 * colour list. The second pass counts pixels through slot(), so it has to come after the walk.
 */
#include "tools/dibtool/image_color_set.h"

#include <bit>
#include <new>

namespace dibtool {
namespace {

constexpr std::size_t kWords = (std::size_t{1} << 24) / 64;

uint32_t Key(const uint8_t* bgr) { return (uint32_t{bgr[2]} << 16) | (uint32_t{bgr[1]} << 8) | bgr[0]; }

template <typename Visit>
void ForEachPixel(const RgbRows& image, const Visit& visit) {
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* lpPixel = image.row(y);
    for (uint32_t x = 0; x < image.width; ++x, lpPixel += 3) visit(lpPixel);
  }
}

}  // namespace

ImageColorSet::ZeroedWords::ZeroedWords(std::size_t count)
    : hBlock_(GlobalAlloc(GHND, static_cast<DWORD>(count * sizeof(uint64_t)))), words_(nullptr) {
  if (hBlock_ == 0) throw std::bad_alloc();
  words_ = static_cast<uint64_t*>(GlobalLock(hBlock_));
}

ImageColorSet::ZeroedWords::~ZeroedWords() {
  GlobalUnlock(hBlock_);
  GlobalFree(hBlock_);
}

ImageColorSet::ImageColorSet(const RgbRows& image)
    : present_(kWords), block_rank_(kWords >> (kBlockBits - 6)), word_rank_(kWords) {
  ForEachPixel(image, [&](const uint8_t* bgr) {
    const uint32_t key = Key(bgr);
    present_[key >> 6] |= uint64_t{1} << (key & 63);
  });
  uint32_t colors = 0;
  for (std::size_t word = 0; word < kWords; ++word) {
    if (word % (std::size_t{1} << (kBlockBits - 6)) == 0) block_rank_[word >> (kBlockBits - 6)] = colors;
    // Colours below this word within its block: at most 63 words of 64 bits, or 4032, which fits
    // in 16 bits.
    word_rank_[word] = static_cast<uint16_t>(colors - block_rank_[word >> (kBlockBits - 6)]);
    // bits &= bits - 1 clears the lowest set bit, so colours come out in ascending order and the
    // index of each in colors_ equals what slot() gives for it.
    for (uint64_t bits = present_[word]; bits != 0; bits &= bits - 1) {
      const auto key = static_cast<uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      colors_.push_back({static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)});
      ++colors;
    }
  }
  counts_.assign(colors_.size(), 0);
  ForEachPixel(image, [&](const uint8_t* bgr) { ++counts_[slot(bgr)]; });
}

}  // namespace dibtool
