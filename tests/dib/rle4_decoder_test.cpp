// The library's BI_RLE4 decoder on the hand-made streams that GDI's decoder is held to too.
#include <vector>

#include "dib/dib_internal.h"
#include "tests/support/packed_dib.h"
#include "tests/support/rle4_cases.h"
#include "tests/support/test_environment.h"

namespace {

using testing_support::HexBytes;

constexpr BYTE kGuard = 0xAA;
constexpr size_t kGuardBytes = 16;

// Expands into zeroed bits followed by guard bytes and checks the guard stays untouched.
std::string Expand(const std::string& stream, WORD width, WORD height) {
  const size_t size = DIBImageSize(width, height, 4);
  std::vector<BYTE> out(size + kGuardBytes, 0);
  std::fill(out.begin() + static_cast<ptrdiff_t>(size), out.end(), kGuard);
  // The stream in a buffer of its exact size, so that a sanitizer sees any read past it.
  const std::vector<BYTE> rle(stream.begin(), stream.end());
  ExpandRLE4(rle.data(), static_cast<DWORD>(rle.size()), out.data(), width, height);
  for (size_t i = size; i < out.size(); ++i) EXPECT_EQ(out[i], kGuard) << "written past the image";
  return std::string(out.begin(), out.begin() + static_cast<ptrdiff_t>(size));
}

TEST(Rle4DecoderTest, CodesAndBounds) {
  for (const testing_support::Rle4Case& c : testing_support::kRle4Cases) {
    EXPECT_EQ(Expand(HexBytes(c.stream), c.width, c.height), HexBytes(c.bits)) << c.what;
  }
}

TEST(Rle4DecoderTest, LongRunsFillWholeRowsAtBothParities) {
  // 255 pixels of 0x3C from x = 0 and from x = 1 on a 300-pixel row.
  const std::string even = Expand(HexBytes("FF 3C 00 01"), 300, 1);
  const std::string odd = Expand(HexBytes("00 02 01 00 FF 3C 00 01"), 300, 1);
  EXPECT_EQ(even.substr(0, 127), std::string(127, '\x3C'));
  EXPECT_EQ(even.substr(127), std::string(1, '\x30') + std::string(24, '\0'));
  EXPECT_EQ(odd.substr(0, 128), std::string(1, '\x03') + std::string(127, '\xC3'));
  EXPECT_EQ(odd.substr(128), std::string(24, '\0'));
}

}  // namespace
