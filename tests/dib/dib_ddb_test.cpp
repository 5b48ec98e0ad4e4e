// DIBtoDDB and DDBtoDIB: the headers DDBtoDIB builds, the sizes it reserves, its failures,
// and images that go to a device bitmap and back.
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

// The fixture owns the bitmaps handed out by Bitmap, so a test that stops at a failed ASSERT still
// has them deleted. Tests must not delete them themselves.
class DibDdbTest : public testing_support::PlatformTest {
 protected:
  // A DDB of `bitsPerPixel` bits, `width` x `height`, freed at the end of the test.
  HBITMAP Bitmap(INT width, INT height, UINT bitsPerPixel) {
    bitmaps_.push_back(CreateBitmap(width, height, 1, bitsPerPixel, nullptr));
    return bitmaps_.back();
  }
  void TearDown() override {
    for (const HBITMAP hDDB : bitmaps_) DeleteObject(hDDB);
    PlatformTest::TearDown();
  }

 private:
  std::vector<HBITMAP> bitmaps_;
};

TEST_F(DibDdbTest, HeadersAndSizesByDepth) {
  // sizeImage is the stride times 50 rows. For 100 pixels, 8 bits give 100 bytes and 24 bits give
  // 300, both already multiples of 4; 4 bits give 50, padded to 52; 1 bit gives 13, padded to 16.
  const struct {
    UINT ddbBits;
    WORD nBPP;
    WORD bitCount;
    DWORD clrUsed;
    DWORD sizeImage;
  } cases[] = {
      {8, 0, 8, 256, 100 * 50},  // 0 takes the bitmap's own depth
      {24, 24, 24, 0, 300 * 50},
      {24, 4, 4, 16, 52 * 50},
      {24, 1, 1, 2, 16 * 50},
  };
  for (const auto& c : cases) {
    const LoadedDib dib(DDBtoDIB(Bitmap(100, 50, c.ddbBits), 0, c.nBPP, BI_RGB));
    ASSERT_NE(dib.handle, 0) << c.nBPP;
    SCOPED_TRACE(c.nBPP);
    testing_support::ExpectNewDIBHeader(dib.header, 100, 50, c.bitCount, c.sizeImage, c.clrUsed);
    // The block ends exactly at the bits: 40 bytes of header, 4 for each colour, then the pixels.
    // The 24-bit case has no table at all.
    EXPECT_EQ(dib.block.size(), 40u + 4 * c.clrUsed + c.sizeImage) << c.nBPP;
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibDdbTest, AnEightBitImageGoesToADeviceBitmapAndBack) {
  // 4 x 2 pixels of 4 distinct colours, through the image's own palette.
  const HGLOBAL hDIB =
      MakePackedDIB({40, 4, 2, 1, 8, BI_RGB, 8, 0, 0, 4, 0}, CountingColors(4), HexBytes("00 01 02 03 03 02 01 00"));
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  ASSERT_NE(hDDB, 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  // The palette used on the way in is passed again on the way out. With four distinct colours,
  // each pixel can then come back as its original index.
  const LoadedDib indexed(DDBtoDIB(hDDB, hPal, 8, BI_RGB));
  ASSERT_NE(indexed.handle, 0);
  EXPECT_EQ(indexed.bits(), HexBytes("00 01 02 03 03 02 01 00"));
  EXPECT_EQ(indexed.colors()[3].rgbRed, 5);
  const LoadedDib rgb(DDBtoDIB(hDDB, hPal, 24, BI_RGB));
  ASSERT_NE(rgb.handle, 0);
  // Entry i of CountingColors has blue i, green i + 1 and red i + 2, so indices 0 to 3 of the
  // first stored row expand to these triples in blue, green, red order. Twelve bytes need no
  // padding.
  EXPECT_EQ(rgb.bits().substr(0, 12), HexBytes("00 01 02 01 02 03 02 03 04 03 04 05"));
  DeleteObject(hDDB);
  DeleteObject(hPal);
  GlobalFree(hDIB);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibDdbTest, ACompressedStyleWithoutAKnownSizeIsRefused) {
  // GetDIBits encodes no compression of another depth, so the size stays unknown.
  EXPECT_EQ(DDBtoDIB(Bitmap(10, 10, 8), 0, 4, BI_RLE8), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kGetDIBitsRLE});
}

TEST_F(DibDdbTest, ADepthTheTransferCannotFillIsRefused) {
  // No compression is asked for here, and the refusal has its own message, distinct from the one
  // for a compressed style of unknown size.
  EXPECT_EQ(DDBtoDIB(Bitmap(10, 10, 8), 0, 16, BI_RGB), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kGetDIBitsTransfer});
}

TEST_F(DibDdbTest, ABlockTooSmallForAHeaderMakesNoBitmapAndIsNotReadPast) {
  // Unlike a null handle, which DIBtoDDB reports, a block that is merely too short yields 0
  // without a message. The lock must be released on that path too.
  const HGLOBAL hDIB = GlobalAlloc(GHND, 8);
  EXPECT_EQ(DIBtoDDB(hDIB, 0), 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_TRUE(box_texts().empty()) << "as for any DIB that CreateDIBitmap refuses";
  GlobalFree(hDIB);
}

TEST_F(DibDdbTest, NoHandleAndNoMemoryAreReported) {
  EXPECT_EQ(DIBtoDDB(0, 0), 0);
  EXPECT_EQ(DDBtoDIB(0, 0, 8, BI_RGB), 0);
  const HBITMAP hDDB = Bitmap(1000, 1000, 24);
  // 20 bytes do not even hold the 40-byte header, so the first allocation fails. 100000 lets the
  // header through but not the 1000 x 3000 bytes of pixels, so the second call fails when the
  // block grows. Both must give the same message.
  platform::SetGlobalMemoryLimit(20);
  EXPECT_EQ(DDBtoDIB(hDDB, 0, 24, BI_RGB), 0);
  platform::SetGlobalMemoryLimit(100000);
  EXPECT_EQ(DDBtoDIB(hDDB, 0, 24, BI_RGB), 0) << "the grown block does not fit";
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoDIB, dib_text::kNoDDB, dib_text::kNoDIBMemory,
                                                   dib_text::kNoDIBMemory}));
}

}  // namespace
