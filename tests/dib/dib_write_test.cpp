// WriteDIB: the file header it builds, the block written whole, and its failures.
#include <cstring>

#include "dib/dib.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::MakePackedDIB;

// Fills biSizeImage with the uncompressed size, so a run-length image needs its own size set
// afterwards. A width of 3 at 8 bits gives a row of 4 bytes, and with a height of 2 a size of 8.
BITMAPINFOHEADER Header(LONG width, LONG height, WORD depth, DWORD colors, DWORD compression = BI_RGB) {
  const DWORD row = (static_cast<DWORD>(width) * depth + 31) / 32 * 4;
  return {40, width, height, 1, depth, compression, row * static_cast<DWORD>(height), 0, 0, colors, 0};
}

class DibWriteTest : public testing_support::PlatformTest {
 protected:
  std::string path(const char* name) const { return (scratch() / name).string(); }
  static BITMAPFILEHEADER FileHeader(const std::string& file) {
    BITMAPFILEHEADER header{};
    // Copied out rather than cast, as the string's bytes carry no promise of alignment for the
    // structure.
    std::memcpy(&header, file.data(), sizeof(header));
    return header;
  }
};

TEST_F(DibWriteTest, FileHeaderCountsTheBlockAndPlacesTheBits) {
  // The offset is 14 + 40 + 4 bytes per colour, and the size adds the bits: for 256 colours 54 +
  // 1024 = 1078, plus 4 rows of 4 bytes = 1094. In the last case an offset kept in 16 bits would
  // wrap from 65546 to 10.
  struct Case {
    BITMAPINFOHEADER header;
    std::size_t colors;
    DWORD size, off_bits;
  } cases[] = {
      {Header(4, 4, 8, 256), 256, 1094, 1078},
      {Header(4, 4, 8, 16), 16, 14 + 40 + 64 + 16, 118},
      {Header(2, 2, 24, 0), 0, 14 + 40 + 16, 54},
      // The largest table the reader takes: 54 + 4 x 16373 does not fit 16 bits.
      {Header(4, 1, 8, 16373), 16373, 14 + 40 + 4 * 16373 + 4, 65546},
  };
  for (const Case& c : cases) {
    const HGLOBAL hDIB =
        MakePackedDIB(c.header, std::vector<RGBQUAD>(c.colors), std::string(c.header.biSizeImage, 'x'));
    EXPECT_TRUE(WriteDIB(path("out.bmp").c_str(), hDIB));
    EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
    const std::string file = testing_support::ReadFileBytes(path("out.bmp"));
    const BITMAPFILEHEADER header = FileHeader(file);
    EXPECT_EQ(file.size(), c.size);
    EXPECT_EQ(WORD{header.bfType}, BFT_BITMAP);
    // The braces make a copy: EXPECT_EQ takes references, and bfSize lies at byte 2 of the header,
    // unaligned for a DWORD.
    EXPECT_EQ(DWORD{header.bfSize}, c.size);
    EXPECT_EQ(header.bfReserved1 | header.bfReserved2, 0);
    EXPECT_EQ(DWORD{header.bfOffBits}, c.off_bits);
    const auto* block = static_cast<const char*>(GlobalLock(hDIB));
    EXPECT_EQ(file.substr(14), std::string(block, GlobalSize(hDIB))) << "the block, byte for byte";
    GlobalUnlock(hDIB);
    GlobalFree(hDIB);
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(DibWriteTest, ABlockShorterThanAHeaderIsWrittenWithoutReadingPastIt) {
  // Only biSize and biWidth fit into 8 bytes. The fields beyond the end count as 0, and the file
  // gets the 14-byte header and these 8 bytes, nothing more.
  const HGLOBAL hDIB = GlobalAlloc(GHND, 8);
  EXPECT_TRUE(WriteDIB(path("short.bmp").c_str(), hDIB));
  const std::string file = testing_support::ReadFileBytes(path("short.bmp"));
  EXPECT_EQ(file.size(), 14u + 8);
  EXPECT_EQ(DWORD{FileHeader(file).bfOffBits}, 54u + 4) << "a depth of 0 counts one colour";
  GlobalFree(hDIB);
}

TEST_F(DibWriteTest, SlackIsWrittenAndReadingBackGivesTheSameImage) {
  // Gives the next block 16 bytes more than asked for, as a global heap may round sizes up. It is
  // set back to 0 before the file is read, so that the loaded block has its exact size.
  platform::SetGlobalSlack(16);
  const BITMAPINFOHEADER header = Header(3, 2, 8, 4);
  const HGLOBAL hDIB =
      MakePackedDIB(header, testing_support::CountingColors(4), testing_support::HexBytes("01 02 03 00 03 02 01 00"));
  platform::SetGlobalSlack(0);
  const testing_support::LoadedDib original(hDIB);
  ASSERT_EQ(GlobalSize(hDIB), 40u + 16 + 8 + 16);
  ASSERT_TRUE(WriteDIB(path("slack.bmp").c_str(), hDIB));
  const std::string file = testing_support::ReadFileBytes(path("slack.bmp"));
  EXPECT_EQ(file.size(), 14u + 40 + 16 + 8 + 16);
  // The slack is counted in bfSize, because WriteDIB goes by the size of the block and not by its
  // header.
  EXPECT_EQ(DWORD{FileHeader(file).bfSize}, file.size());
  const testing_support::LoadedDib read(ReadDIB(path("slack.bmp").c_str()));
  ASSERT_NE(read.handle, 0);
  EXPECT_EQ(std::memcmp(&read.header, &original.header, sizeof(BITMAPINFOHEADER)), 0);
  EXPECT_EQ(read.bits(), original.bits());
  // The reader works out 2 rows of 4 bytes for itself and stops there, which drops the 16 bytes at
  // the end.
  EXPECT_EQ(read.block.size(), 40u + 16 + 8) << "the slack is not read back";
}

TEST_F(DibWriteTest, RunLengthImagesAreWrittenCompressed) {
  const std::string stream = testing_support::HexBytes("02 05 00 01");
  BITMAPINFOHEADER header = Header(2, 1, 8, 2, BI_RLE8);
  // A run-length image has to state the length of its stream, which cannot be derived from the
  // dimensions.
  header.biSizeImage = static_cast<DWORD>(stream.size());
  const HGLOBAL hDIB = MakePackedDIB(header, testing_support::CountingColors(2), stream);
  ASSERT_TRUE(WriteDIB(path("rle.bmp").c_str(), hDIB));
  const std::string file = testing_support::ReadFileBytes(path("rle.bmp"));
  BITMAPINFOHEADER written;
  // The info header follows the 14 bytes of the file header. WriteDIB must neither expand the
  // stream nor alter the compression.
  std::memcpy(&written, file.data() + 14, sizeof(written));
  EXPECT_EQ(written.biCompression, BI_RLE8);
  EXPECT_EQ(file.substr(14 + 40 + 8), stream);
  GlobalFree(hDIB);
}

TEST_F(DibWriteTest, OverwritingALongerFileLeavesExactlyTheNewOne) {
  write_file("long.bmp", std::string(5000, 'z'));
  const HGLOBAL hDIB = MakePackedDIB(Header(1, 1, 24, 0), {}, std::string(4, '\0'));
  ASSERT_TRUE(WriteDIB(path("long.bmp").c_str(), hDIB));
  // 14 + 40 + 4 bytes. Without truncation on opening, the rest of the 5000 old bytes would remain
  // behind the new image.
  EXPECT_EQ(testing_support::ReadFileBytes(path("long.bmp")).size(), 14u + 44);
  GlobalFree(hDIB);
}

TEST_F(DibWriteTest, FailuresAreReportedAndCreateNothingBeforeTheOpen) {
  const HGLOBAL hDIB = MakePackedDIB(Header(1, 1, 24, 0), {}, std::string(4, '\0'));
  // With both arguments absent the DIB is the one reported, so the handle is checked before the
  // name.
  EXPECT_FALSE(WriteDIB(nullptr, 0));
  EXPECT_FALSE(WriteDIB(path("none.bmp").c_str(), 0));
  EXPECT_FALSE(WriteDIB(nullptr, hDIB));
  // The valid name was passed with a null handle, so a file here would mean that it was opened
  // before the arguments were checked.
  EXPECT_FALSE(std::filesystem::exists(path("none.bmp")));
  EXPECT_FALSE(WriteDIB(path("missing/dir/x.bmp").c_str(), hDIB));
  // On Linux this device can be opened, but each write fails for lack of space, which reaches the
  // write error without filling a disk.
  EXPECT_FALSE(WriteDIB("/dev/full", hDIB));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoDIB, dib_text::kNoDIB, dib_text::kNoWriteFileName,
                                                   dib_text::kCreateFile, dib_text::kWriteFile}));
  // The two last failures happen with a valid block, and neither may leave it locked.
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  GlobalFree(hDIB);
}

}  // namespace
