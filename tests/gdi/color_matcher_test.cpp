// The nearest-colour search: a large table, searched from its nearest green outward, gives
// what a search of every entry gives, ties to the lowest entry included.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/surface.h"

namespace {

using platform::gdi::ColorMatcher;
using platform::gdi::NearestEntry;

uint32_t Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

TEST(ColorMatcherTest, ALargeTableGivesWhatASearchOfEveryEntryGives) {
  uint32_t seed = 99;
  for (const std::size_t size : {33u, 200u, 256u, 300u}) {
    SCOPED_TRACE(size);
    std::vector<RGBQUAD> table;
    // Coarse colours, so that many queries lie as far from two entries, and duplicates.
    for (std::size_t i = 0; i < size; ++i) {
      const uint32_t n = Noise(seed);
      table.push_back(
          {static_cast<BYTE>(n & 0xC0), static_cast<BYTE>(n >> 8 & 0xC0), static_cast<BYTE>(n >> 16 & 0xC0), 0});
    }
    std::vector<uint8_t> indices(size);
    for (std::size_t i = 0; i < size; ++i) indices[i] = static_cast<uint8_t>(i * 7);
    ColorMatcher matcher(table, indices);
    for (int query = 0; query < 4000; ++query) {
      const uint32_t rgb = query < 2000 ? Noise(seed) & 0xFFFFFF : (Noise(seed) & 0xE0E0E0) | 0x202020;
      ASSERT_EQ(matcher.nearest(rgb), indices[NearestEntry(table, rgb)]) << std::hex << rgb;
    }
  }
}

}  // namespace
