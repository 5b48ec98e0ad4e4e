// CropDIB: the 24-bit copy by hand, the other depths through the DIB driver, and
// rectangles that reach outside the source.
#include <memory>

#include "dib/dib.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::CountingColors;
using testing_support::HexBytes;
using testing_support::LoadedDib;
using testing_support::MakePackedDIB;

// biSizeImage is left 0, as BI_RGB permits, so the operation under test has to derive sizes from
// width, height and depth. A clrUsed of 0 at 8 bits or fewer stands for the full table of
// 2^bitCount colours.
BITMAPINFOHEADER Header(LONG width, LONG height, WORD bitCount, DWORD clrUsed = 0) {
  return {40, width, height, 1, bitCount, BI_RGB, 0, 2835, 2835, clrUsed, 0};
}

// Bytes 0, 1, 2, ... up to `count`.
std::string CountingBytes(size_t count) {
  // Values wrap after 255, so byte i holds i modulo 256. Below that, an expected byte is the
  // source offset it was copied from.
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

class DibCropTest : public testing_support::PlatformTest {
 protected:
  // x and y are passed straight to CropDIB. y counts stored rows, so in these bottom-up images y =
  // 1 is the second row of the bits, one above the bottom of the picture.
  static std::unique_ptr<LoadedDib> Crop(const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                                         const std::string& bits, WORD x, WORD y, WORD width, WORD height) {
    return testing_support::RunOnPackedDIB(info, colors, bits,
                                           [&](HGLOBAL hDIB) { return CropDIB(hDIB, x, y, width, height); });
  }
};

TEST_F(DibCropTest, TwentyFourBitRowsAreCopiedByHandWithTheirStrides) {
  // 10 x 4 pixels: each source row is 30 bytes of pixels and 2 of padding, 32 in all.
  const std::string bits = CountingBytes(4 * 32);
  const auto crop = Crop(Header(10, 4, 24), {}, bits, 2, 1, 5, 2);
  ASSERT_NE(crop->handle, 0);
  // The 32 here is not the source stride: a new row is 5 x 3 = 15 bytes, padded to 16, and there
  // are two of them.
  testing_support::ExpectNewDIBHeader(crop->header, 5, 2, 24, 32, 0);
  EXPECT_EQ(crop->block.size(), 40u + 32);
  // New row 0 is source row 1, bytes 6 to 20; new row 1 is source row 2; byte 15 is padding.
  EXPECT_EQ(crop->bits(), bits.substr(32 + 6, 15) + '\0' + bits.substr(64 + 6, 15) + '\0');
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibCropTest, ATwentyFourBitSourceWithAColourTableKeepsItAndRoomForIt) {
  const auto crop = Crop(Header(1, 2, 24, 2), CountingColors(2), HexBytes("01 02 03 00 04 05 06 00"), 0, 1, 1, 1);
  ASSERT_NE(crop->handle, 0);
  EXPECT_EQ(crop->header.biClrUsed, 2u);
  // Header, two table entries of 4 bytes, and one row of 3 bytes padded to 4. Leaving the table
  // out of the sum would put the pixels past the end of the block.
  EXPECT_EQ(crop->block.size(), 40u + 8 + 4);
  EXPECT_EQ(crop->colors()[1].rgbGreen, 2);
  EXPECT_EQ(crop->bits(), std::string("\x04\x05\x06\0", 4));
}

TEST_F(DibCropTest, EightBitImageWithFewColoursGetsItsTableInABlockForTheFullOne) {
  const std::string bits = CountingBytes(3 * 4);  // 4 x 3 pixels, indices 0 to 11
  const auto crop = Crop(Header(4, 3, 8, 16), CountingColors(16), bits, 1, 1, 2, 2);
  ASSERT_NE(crop->handle, 0);
  EXPECT_EQ(crop->header.biClrUsed, 16u);
  EXPECT_EQ(crop->header.biSizeImage, 8u);
  // Room is reserved for 256 entries although the header still declares 16, so the block is larger
  // than header, used colours and bits together. The bits are two rows of 2 bytes, each padded to
  // 4.
  EXPECT_EQ(crop->block.size(), 40u + 4 * 256 + 8);
  EXPECT_EQ(crop->colors()[15].rgbRed, 17);
  EXPECT_EQ(crop->bits(), HexBytes("05 06 00 00 09 0A 00 00"));
}

TEST_F(DibCropTest, NarrowPixelsStartEveryNewRowAtItsFirstByte) {
  // An x inside a byte forces a shift. At 4 bits, x = 1 starts at the low half of 01, and the
  // pixels 1, 2, 3 become 12 30. At 1 bit, B4 is 1011 0100; the four pixels from x = 3 are 1010,
  // stored from the top bit as A0. The unused low bits and the row padding must be zero.
  const struct {
    WORD bitCount;
    const char* bits;
    WORD x, width;
    const char* expected;
  } cases[] = {
      {4, "01 23 45 67 89 AB CD EF", 1, 3, "12 30 00 00 9A B0 00 00"},
      {4, "01 23 45 67 89 AB CD EF", 5, 3, "56 70 00 00 DE F0 00 00"},
      {1, "B4 00 00 00 4B 00 00 00", 3, 4, "A0 00 00 00 50 00 00 00"},
  };
  for (const auto& c : cases) {
    const auto crop =
        Crop(Header(8, 2, c.bitCount), CountingColors(1 << c.bitCount), HexBytes(c.bits), c.x, 0, c.width, 2);
    ASSERT_NE(crop->handle, 0);
    EXPECT_EQ(crop->bits(), HexBytes(c.expected)) << c.bitCount << " bits at x " << c.x;
  }
}

TEST_F(DibCropTest, ARectangleReachingOutsideTheSourceIsClippedAndTheRestStaysZero) {
  // 3 x 2 pixels at 8 and at 24 bits; the rectangle 2..5 x 1..3 holds one source pixel.
  const auto eight = Crop(Header(3, 2, 8), CountingColors(256), HexBytes("01 02 03 00 04 05 06 00"), 2, 1, 3, 2);
  ASSERT_NE(eight->handle, 0);
  EXPECT_EQ(eight->bits(), HexBytes("06 00 00 00 00 00 00 00"));
  // A source row is 9 bytes padded to 12, so pixel (2, 1) starts at byte 12 + 6 = 18, which is 12
  // in hexadecimal. The new image is also 3 pixels wide and has the same stride.
  const auto rgb = Crop(Header(3, 2, 24), {}, CountingBytes(2 * 12), 2, 1, 3, 2);
  ASSERT_NE(rgb->handle, 0);
  EXPECT_EQ(rgb->bits(), HexBytes("12 13 14 00 00 00 00 00 00 00 00 00") + std::string(12, '\0'));
  // Wholly outside, also where a 16-bit bound would wrap round to inside.
  const auto outside = Crop(Header(3, 2, 24), {}, CountingBytes(2 * 12), 65000, 0, 1000, 1);
  ASSERT_NE(outside->handle, 0);
  EXPECT_EQ(outside->header.biWidth, 1000);
  EXPECT_EQ(outside->bits(), std::string(3000, '\0'));
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibCropTest, WideRowsAreComputedBeyondSixteenBits) {
  // 3000 pixels at 24 bits: 3000 x 24 + 31 does not fit 16 bits.
  const std::string bits = CountingBytes(9000) + CountingBytes(9000);
  // The sum is 72031. Cut to 16 bits it would be 6495 and give a stride of 808 bytes instead of
  // 9000.
  const auto crop = Crop(Header(3000, 2, 24), {}, bits, 0, 1, 3000, 1);
  ASSERT_NE(crop->handle, 0);
  EXPECT_EQ(crop->header.biSizeImage, 9000u);
  EXPECT_EQ(crop->block.size(), 40u + 9000);
  EXPECT_EQ(crop->bits(), bits.substr(9000));
}

TEST_F(DibCropTest, EmptyHeightCopiesNoRows) {
  // A height of 0 is not an error: the result still has its header and the full table of 256 x 4 =
  // 1024 bytes, with no bits behind them.
  const auto crop = Crop(Header(4, 2, 8), CountingColors(256), std::string(8, '\x07'), 0, 0, 4, 0);
  ASSERT_NE(crop->handle, 0);
  EXPECT_EQ(crop->header.biSizeImage, 0u);
  EXPECT_EQ(crop->block.size(), 40u + 1024);
}

// The messages are compared as one list at the end, so each of the seven calls must report exactly
// once and in this order. A new case needs its message added at the matching position.
TEST_F(DibCropTest, RefusalsAreReportedAndLeaveTheSourceUnlocked) {
  EXPECT_EQ(CropDIB(0, 0, 0, 1, 1), 0);
  BITMAPINFOHEADER os2 = Header(1, 1, 24);
  // 12 is the size of the OS/2 BITMAPCOREHEADER, and biSize is what tells the two header kinds
  // apart.
  os2.biSize = 12;
  EXPECT_EQ(Crop(os2, {}, std::string(4, '\0'), 0, 0, 1, 1)->handle, 0);
  BITMAPINFOHEADER rle = Header(1, 1, 8);
  rle.biCompression = BI_RLE8;
  EXPECT_EQ(Crop(rle, CountingColors(256), "\0\1", 0, 0, 1, 1)->handle, 0);
  EXPECT_EQ(Crop(Header(1, 1, 16), {}, std::string(4, '\0'), 0, 0, 1, 1)->handle, 0);
  // Two rows of 6 bytes padded to 8 need 16 bytes, one more than the block is given, even though
  // the rectangle asks for a single pixel.
  EXPECT_EQ(Crop(Header(2, 2, 24), {}, std::string(15, '\0'), 0, 0, 1, 1)->handle, 0) << "bits cut short";
  // A negative height marks a top-down DIB, which is refused rather than flipped.
  EXPECT_EQ(Crop(Header(1, -1, 24), {}, std::string(4, '\0'), 0, 0, 1, 1)->handle, 0);
  EXPECT_EQ(Crop(Header(40000, 1, 8), CountingColors(256), std::string(40000, '\0'), 0, 0, 40000, 1)->handle, 0)
      << "beyond the driver's 16-bit coordinates";
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoDIB, dib_text::kNoOS2, dib_text::kNoRLESupport,
                                                   dib_text::kUnknownFormat, dib_text::kUnknownFormat,
                                                   dib_text::kUnknownFormat, dib_text::kUnknownFormat}));
}

TEST_F(DibCropTest, ABlockShorterThanAHeaderIsRefused) {
  // 12 bytes cannot hold the 40-byte header, so the refusal has to rest on the block's size and
  // not on header fields.
  const HGLOBAL hDIB = GlobalAlloc(GHND, 12);
  EXPECT_EQ(CropDIB(hDIB, 0, 0, 1, 1), 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kUnknownFormat});
  GlobalFree(hDIB);
}

TEST_F(DibCropTest, NoMemoryForTheNewBlock) {
  const HGLOBAL hDIB = MakePackedDIB(Header(200, 200, 24), {}, std::string(600 * 200, '\0'));
  // The new block needs 40 + 120000 bytes, so the limit falls short by just the header. It is set
  // after the source has been allocated.
  platform::SetGlobalMemoryLimit(600 * 200);
  EXPECT_EQ(CropDIB(hDIB, 0, 0, 200, 200), 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kNoDIBMemory});
  GlobalFree(hDIB);
}

}  // namespace
