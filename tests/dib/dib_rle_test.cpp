// RLEtoDIB: the new block's header and table, the 4-bit decoder and the 8-bit road through
// the DIB driver, refusals, and the run-length images of the corpus.
#include <memory>

#include "dib/dib.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/reference_picture.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::CountingColors;
using testing_support::HexBytes;
using testing_support::LoadedDib;
using testing_support::MakePackedDIB;

// Leaves biSizeImage at 0, so a stream's extent has to come from the block unless a test sets the
// size itself.
BITMAPINFOHEADER RleHeader(LONG width, LONG height, WORD bitCount, DWORD compression, DWORD clrUsed = 0) {
  return {40, width, height, 1, bitCount, compression, 0, 2835, 2835, clrUsed, 0};
}

class DibRleTest : public testing_support::PlatformTest {
 protected:
  // Builds the source from its parts and runs RLEtoDIB on it. The pointer can be followed without
  // a check: a refusal shows as a handle of 0 inside the LoadedDib.
  static std::unique_ptr<LoadedDib> Expand(const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                                           const std::string& stream) {
    return testing_support::RunOnPackedDIB(info, colors, stream, RLEtoDIB);
  }
};

struct ExpandCase {
  const char* what;
  BITMAPINFOHEADER info;
  int colors;  // counting colours in the source's table
  const char* stream;
  const char* bits;        // the expanded image
  // Larger than the parts in use when the image has fewer colours than its depth allows, because
  // room is kept for the full table.
  std::size_t block_size;  // header, room for the table, bits
};

// The first stream, step by step: 03 12 repeats the nibbles 1 and 2 for three pixels; 00 03 34 50
// copies 3, 4, 5 and is padded to an even length; 00 00 ends the row, giving 12 13 45 and a
// padding byte. 00 02 01 00 moves one pixel right, so 02 77 fills pixels 1 and 2 as 07 70, and 00
// 01 ends the bitmap. In the last case a run of 7 has two bytes left, so 4 pixels are set and the
// rest stays 0.
const ExpandCase kExpandCases[] = {
    {"4 bits, the worked example, in a full header", RleHeader(6, 2, 4, BI_RLE4), 16,
     "03 12 00 03 34 50 00 00 00 02 01 00 02 77 00 01", "12 13 45 00 07 70 00 00", 40u + 64 + 8},
    {"4 bits, few colours keep their count with room for the full table", RleHeader(8, 1, 4, BI_RLE4, 5), 5,
     "08 41 00 01", "41 41 41 41", 104u + 4},
    {"8 bits through the driver, skipped pixels at entry 0", RleHeader(6, 2, 8, BI_RLE8), 256,
     "03 05 00 03 07 08 09 00 00 00 00 02 02 00 02 01 00 01", "05 05 05 07 08 09 00 00 00 00 01 01 00 00 00 00",
     40u + 1024 + 16},
    {"8 bits, more colours than the depth has still fit the block", RleHeader(4, 1, 8, BI_RLE8, 300), 300,
     "04 01 00 01", "01 01 01 01", 40u + 1200 + 4},
    {"4 bits, no end of bitmap, an absolute run cut short by the block's end", RleHeader(8, 2, 4, BI_RLE4), 16,
     "04 12 00 00 00 07 34 56", "12 12 00 00 34 56 00 00", 40u + 64 + 8},
};

TEST_F(DibRleTest, StreamsExpandIntoANewHeaderTheSourcesTableAndTheirBits) {
  for (const ExpandCase& c : kExpandCases) {
    const std::vector<RGBQUAD> colors = CountingColors(c.colors);
    const auto dib = Expand(c.info, colors, HexBytes(c.stream));
    ASSERT_NE(dib->handle, 0) << c.what;
    const std::string bits = HexBytes(c.bits);
    EXPECT_EQ(dib->bits(), bits) << c.what;
    testing_support::ExpectNewDIBHeader(dib->header, c.info.biWidth, c.info.biHeight, c.info.biBitCount,
                                        static_cast<DWORD>(bits.size()), static_cast<DWORD>(c.colors));
    EXPECT_EQ(dib->block.size(), c.block_size) << c.what;
    EXPECT_EQ(dib->block.substr(40, 4 * colors.size()),
              std::string(reinterpret_cast<const char*>(colors.data()), 4 * colors.size()))
        << c.what << ": the source's table";
    // The bits follow the colours in use, not the full table. With 5 colours they start at 60 and
    // end at 64, and the other 44 of the 108 bytes must be 0.
    const std::size_t used = 40 + 4 * colors.size() + bits.size();
    EXPECT_EQ(dib->block.substr(used), std::string(c.block_size - used, '\0'))
        << c.what << ": the unused room stays zero";
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibRleTest, AnEmptyEightBitStreamBehindATableThatFillsTheBlockExpandsBlank) {
  // Found by fuzzing: the stream starts where the block ends, and biSizeImage promises more.
  BITMAPINFOHEADER info = RleHeader(4, 2, 8, BI_RLE8, 4);
  // Source header and table end at 40 + 16 = 56, which is also the block's end, so not one of the
  // promised 100 bytes may be read. The result is 2 rows of 4 zero bytes.
  info.biSizeImage = 100;
  const auto dib = Expand(info, CountingColors(4), "");
  ASSERT_NE(dib->handle, 0);
  EXPECT_EQ(dib->bits(), std::string(8, '\0'));
}

TEST_F(DibRleTest, RefusalsAreReportedAndLeaveTheSourceUnlocked) {
  EXPECT_EQ(RLEtoDIB(0), 0);
  BITMAPINFOHEADER os2 = RleHeader(1, 1, 4, BI_RLE4);
  // 12 is the size of an OS/2 core header, which has its own text and is turned down before the
  // compression is looked at.
  os2.biSize = 12;
  EXPECT_EQ(Expand(os2, CountingColors(16), "")->handle, 0);
  EXPECT_EQ(Expand(RleHeader(1, 1, 8, BI_RGB), CountingColors(256), "\x01")->handle, 0);
  // Each compression belongs to one depth, BI_RLE4 to 4 bits and BI_RLE8 to 8; the three mixed
  // forms here are refused as unknown formats.
  EXPECT_EQ(Expand(RleHeader(1, 1, 8, BI_RLE4), CountingColors(256), "")->handle, 0);
  EXPECT_EQ(Expand(RleHeader(1, 1, 4, BI_RLE8), CountingColors(16), "")->handle, 0);
  EXPECT_EQ(Expand(RleHeader(1, 1, 24, BI_RLE8), {}, "")->handle, 0);
  // biClrUsed 0 at 8 bits means 256 entries, 1024 bytes, but the block ends after 400 of them.
  EXPECT_EQ(Expand(RleHeader(1, 1, 8, BI_RLE8), CountingColors(100), "")->handle, 0) << "table cut short";
  EXPECT_EQ(Expand(RleHeader(40000, 1, 8, BI_RLE8), CountingColors(256), "")->handle, 0)
      << "beyond the driver's 16-bit coordinates";
  // One box for each call above, in the same order, so a new refusal needs its text at the
  // matching place.
  EXPECT_EQ(box_texts(),
            (std::vector<std::string>{dib_text::kNoDIB, dib_text::kNoOS2, dib_text::kNotRLE, dib_text::kUnknownFormat,
                                      dib_text::kUnknownFormat, dib_text::kUnknownFormat, dib_text::kUnknownFormat,
                                      dib_text::kUnknownFormat}));
}

TEST_F(DibRleTest, ABlockShorterThanAHeaderIsRefused) {
  const HGLOBAL hRLE = GlobalAlloc(GHND, 20);
  EXPECT_EQ(RLEtoDIB(hRLE), 0);
  // The source belongs to the caller: after a refusal it is unlocked but still valid, and it is
  // freed here.
  EXPECT_EQ(platform::GlobalLockCount(hRLE), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kUnknownFormat});
  GlobalFree(hRLE);
}

TEST_F(DibRleTest, NoMemoryForTheNewBlock) {
  const HGLOBAL hRLE = MakePackedDIB(RleHeader(1000, 1000, 4, BI_RLE4), CountingColors(16), HexBytes("00 01"));
  // Set after the source exists, so the limit hits just the new block: 500 bytes a row times 1000
  // rows are beyond 100000.
  platform::SetGlobalMemoryLimit(100000);
  EXPECT_EQ(RLEtoDIB(hRLE), 0);
  EXPECT_EQ(platform::GlobalLockCount(hRLE), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kNoDIBMemory});
  GlobalFree(hRLE);
}

// The pixels of an uncompressed 4- or 8-bit packed DIB as red, green, blue, top row first.
std::string IndexedPixels(const LoadedDib& dib) {
  const BITMAPINFOHEADER& bi = dib.header;
  const std::string bits = dib.bits();
  // Bytes per row, rounded up to a multiple of 4: 5 pixels of 4 bits are 20 bits and take 4 bytes.
  const size_t rowLength = (bi.biWidth * bi.biBitCount + 31) / 32 * 4;
  std::string rgb;
  // DIB rows are stored bottom first, so the last stored row is the top of the picture.
  for (LONG y = bi.biHeight - 1; y >= 0; --y) {
    for (LONG x = 0; x < bi.biWidth; ++x) {
      const auto byte = static_cast<BYTE>(bits[y * rowLength + (bi.biBitCount == 8 ? x : x / 2)]);
      // At 4 bits two pixels share a byte and the left one is in the high half: for 0x12, x = 0
      // gives 1 and x = 1 gives 2.
      const BYTE index = bi.biBitCount == 8 ? byte : x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      const RGBQUAD color = dib.colors()[index];
      rgb += {static_cast<char>(color.rgbRed), static_cast<char>(color.rgbGreen), static_cast<char>(color.rgbBlue)};
    }
  }
  return rgb;
}

TEST_F(DibRleTest, CorpusImagesExpandToTheirReferencePictures) {
  for (const char* name :
       {"g_pal8rle", "g_pal4rle", "q_pal4rletrns", "q_pal4rlecut", "q_pal8rletrns", "q_pal8rlecut"}) {
    const HGLOBAL hRLE = ReadDIB(testing_support::CorpusFile(std::string("bmp/") + name + ".bmp").string().c_str());
    ASSERT_NE(hRLE, 0) << name;
    const LoadedDib dib(RLEtoDIB(hRLE));
    // The source is freed before the result is looked at, so the new block must not depend on it.
    GlobalFree(hRLE);
    ASSERT_NE(dib.handle, 0) << name;
    const testing_support::Picture picture =
        testing_support::ReadPpm(testing_support::CorpusFile(std::string("ref/") + name + ".ppm"));
    ASSERT_EQ(dib.header.biWidth, picture.width) << name;
    ASSERT_EQ(dib.header.biHeight, picture.height) << name;
    // Compared as colours rather than indices, since the reference picture has no table.
    EXPECT_EQ(IndexedPixels(dib), picture.rgb) << name;
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibRleTest, BrokenCorpusStreamsExpandWithinTheirBlocks) {
  for (const char* name : {"b_badrle", "b_badrlebis", "b_badrleter", "b_badrle4", "b_badrle4bis", "b_badrle4ter"}) {
    const HGLOBAL hRLE = ReadDIB(testing_support::CorpusFile(std::string("bmp/") + name + ".bmp").string().c_str());
    ASSERT_NE(hRLE, 0) << name;
    const LoadedDib dib(RLEtoDIB(hRLE));
    GlobalFree(hRLE);
    ASSERT_NE(dib.handle, 0) << name;
    // What a broken stream draws is left open. Required are an uncompressed header and a block
    // large enough for the header, table and bits it describes.
    EXPECT_EQ(dib.header.biCompression, BI_RGB) << name;
    EXPECT_GE(dib.block.size(), 40u + 4 * dib.header.biClrUsed + dib.header.biSizeImage) << name;
  }
  EXPECT_EQ(ReadDIB(testing_support::CorpusFile("bmp/b_rletopdown.bmp").string().c_str()), 0)
      << "a top-down run-length image is refused when it is read";
  // Both boxes come from the refused top-down file; the broken streams above were read and
  // expanded without any.
  EXPECT_TRUE(box_texts().size() == 2);
}

}  // namespace
