// The library's BI_RLE4 decoder on hand-made streams: the codes, nibble placement at even
// and odd positions, and streams that leave the image or end early.
#include <vector>

#include "dib/dib_internal.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

using testing_support::HexBytes;

constexpr BYTE kGuard = 0xAA;
constexpr size_t kGuardBytes = 16;

struct Case {
  const char* what;
  WORD width;
  WORD height;
  const char* stream;
  const char* bits;  // the whole image, bottom row first
};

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

const Case kCases[] = {
    {"the worked example: encoded, absolute, end of line, delta", 6, 2,
     "03 12 00 03 34 50 00 00 00 02 01 00 02 77 00 01", "12 13 45 00 07 70 00 00"},
    {"an encoded run at an odd position starts with its high nibble", 4, 1,
     "00 02 01 00 02 5A 00 01", "05 A0 00 00"},
    {"an absolute run of 5 at an even position takes 6 bytes", 8, 1,
     "00 05 12 34 50 00 01 60 00 01", "12 34 56 00"},
    {"an absolute run of 4 at an odd position", 5, 1,
     "01 F0 00 04 12 34 00 01", "F1 23 40 00"},
    {"an absolute run of 3 at an odd position", 5, 1,
     "01 F0 00 03 12 30 00 01", "F1 23 00 00"},
    {"a delta moves right and up; what it passes over stays 0", 4, 2,
     "00 02 03 01 01 90 00 01", "00 00 00 00 00 09 00 00"},
    {"pixels past the end of a row are dropped and decoding goes on", 3, 2,
     "06 12 00 00 00 05 12 34 50 00 00 01", "12 10 00 00 12 30 00 00"},
    {"a delta past the row's end drops the rest of that row", 4, 2,
     "00 02 09 00 02 77 00 00 01 50 00 01", "00 00 00 00 50 00 00 00"},
    {"an end of line past the top row ends the expansion", 2, 1,
     "02 12 00 00 02 34 00 00 02 56", "12 00 00 00"},
    {"a delta past the top row ends the expansion", 2, 2,
     "02 12 00 02 00 05 02 34", "12 00 00 00 00 00 00 00"},
    {"a stream without its end-of-bitmap code ends where it runs out", 4, 2,
     "04 12 00 00 02 34", "12 12 00 00 34 00 00 00"},
    {"an absolute run cut off by the stream's end keeps what is there", 8, 1,
     "03 12 00 05 34 56", "12 13 45 60"},
    {"a delta cut off by the stream's end", 4, 1, "02 12 00 02 01", "12 00 00 00"},
    {"a run count without its colour byte", 4, 1, "02 12 03", "12 00 00 00"},
    {"nothing is read behind the end-of-bitmap code", 4, 1, "02 12 00 01 02 34", "12 00 00 00"},
    {"an empty image takes no pixel", 0, 0, "05 12 00 00 00 03 12 30 00 01", ""},
    {"an absolute run longer than the row", 2, 1, "00 FF 12 34 56", "12 00 00 00"},
};

TEST(Rle4DecoderTest, CodesAndBounds) {
  for (const Case& c : kCases) {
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
