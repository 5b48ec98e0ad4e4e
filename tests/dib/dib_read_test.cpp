/*
 * Checks how BMP files become packed DIBs in global memory: header, colour table and bits in one
 * block. The tests compose a file from its parts, write it to the scratch directory, read it
 * through the library and compare the resulting header, colours and bits, along with the message
 * boxes shown on the way. They cover the fields the reader fills in or corrects, files shorter
 * than their headers claim, and files it refuses. Several tests set a limit on global memory or
 * measure the process itself, to show when memory is asked for and how much of it is really used.
 */
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "dib/dib.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::BmpFile;
using testing_support::CoreBmpFile;
using testing_support::CountingColors;
using testing_support::LoadedDib;

class DibReadTest : public testing_support::PlatformTest {
 protected:
  // The name is the same on every call, so a test reads one image before it writes the next.
  std::string file(const std::string& bytes) { return write_file("image.bmp", bytes).string(); }
};

TEST_F(DibReadTest, EightBitImageGetsItsColourCountAndBitsFromBfOffBits) {
  BmpFile bmp;
  bmp.info = {40, 4, 2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  // 14 + 40 + 256 * 4 = 1078 is where the colour table ends. The two extra bytes are the "gg"
  // below, which must not turn up in the block.
  bmp.file.bfOffBits = 1078 + 2;  // two bytes of gap before the bits
  bmp.colors = CountingColors(256);
  bmp.bits =
      "gg"
      "\x01\x02\x03\x04"
      "\x05\x06\x07\x08";
  const std::string name = file(bmp.bytes());
  EXPECT_EQ(IsBMPFile(name.c_str()), 1);
  const LoadedDib dib(ReadDIB(name.c_str()));
  ASSERT_NE(dib.handle, 0);
  // The file stored 0 for both fields; the reader fills in the 256 colours of 8 bits and two rows
  // of 4 bytes.
  EXPECT_EQ(dib.header.biClrUsed, 256u);
  EXPECT_EQ(dib.header.biSizeImage, 8u);
  EXPECT_EQ(dib.block.size(), 40u + 1024 + 8);
  // The bits follow the table directly, at 40 + 1024, whatever gap the file had.
  EXPECT_EQ(dib.block.substr(1064), "\x01\x02\x03\x04\x05\x06\x07\x08");
  // Entry i of the counting colours has red i + 2, kept to a byte: 255 + 2 wraps to 1.
  EXPECT_EQ(dib.colors()[255].rgbRed, 257 % 256);
  EXPECT_EQ(platform::GlobalLockCount(dib.handle), 0) << "handed over unlocked";
  EXPECT_TRUE(boxes().empty());
}

TEST_F(DibReadTest, UncompressedSizesAreAlwaysComputed) {
  // One pixel of 24 bits takes 3 bytes, padded to 4, and ten rows make 40. A stored 1000 is
  // replaced just as a stored 0 is.
  const struct {
    DWORD stored;
    DWORD expected;
  } cases[] = {{0, 40}, {1000, 40}, {40, 40}};
  for (const auto& c : cases) {
    BmpFile bmp;
    bmp.info = {40, 1, 10, 1, 24, BI_RGB, c.stored, 0, 0, 0, 0};
    bmp.bits = std::string(40, 'p');
    const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
    ASSERT_NE(dib.handle, 0);
    EXPECT_EQ(dib.header.biSizeImage, c.expected) << "stored " << c.stored;
    EXPECT_EQ(dib.header.biClrUsed, 0u) << "24 bits without table";
    EXPECT_EQ(dib.block.size(), 80u) << "the bits start at 40";
  }
}

TEST_F(DibReadTest, CompressedImagesKeepTheirStoredSizeUnlessItIsZero) {
  BmpFile bmp;
  bmp.info = {40, 30, 20, 1, 8, BI_RLE8, 500, 0, 0, 2, 0};
  bmp.colors = CountingColors(2);
  // With fewer bytes here the size would be cut to what the file holds, and neither 500 nor 640
  // would come through.
  bmp.bits = std::string(700, '\0');  // more than either size
  {
    const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
    EXPECT_EQ(dib.header.biSizeImage, 500u);
    EXPECT_EQ(dib.block.size(), 40u + 8 + 500);
  }
  bmp.info.biSizeImage = 0;
  const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
  // 30 pixels of 8 bits pad to rows of 32 bytes, so 20 rows give 640.
  EXPECT_EQ(dib.header.biSizeImage, 32u * 20) << "the uncompressed size";
  EXPECT_EQ(dib.block.size(), 40u + 8 + 640);
}

// A run-length stream is no longer than the file behind the bits' offset, whatever its
// header claims: a file of a few bytes claiming gigabytes takes a block of a few bytes.
TEST_F(DibReadTest, CompressedSizesThatTheFileCannotBackAreCutToWhatItHolds) {
  // The stream is ten bytes long, and `expected` is how many of them lie behind the bits' offset.
  // The table ends at 14 + 40 + 8 = 62, so an offset of 66 skips four bytes and leaves 6. An
  // offset of 1000 leaves none, yet the header and table still load.
  const struct {
    const char* what;
    BITMAPINFOHEADER info;
    DWORD bfOffBits;
    DWORD expected;
  } cases[] = {
      {"4 GB claimed", {40, 16, 16, 1, 8, BI_RLE8, 0xFFFFFF00, 0, 0, 2, 0}, 0, 10},
      {"past 32 bits with its table", {40, 16, 16, 1, 8, BI_RLE8, 0xFFFFFFF0, 0, 0, 2, 0}, 0, 10},
      {"60000 x 60000 by its rows", {40, 60000, 60000, 1, 8, BI_RLE8, 0, 0, 0, 2, 0}, 0, 10},
      {"RLE4", {40, 16, 16, 1, 4, BI_RLE4, 0x80000000, 0, 0, 2, 0}, 0, 10},
      {"bits offset inside the stream", {40, 16, 16, 1, 8, BI_RLE8, 0xFFFFFF00, 0, 0, 2, 0}, 14 + 40 + 8 + 4, 6},
      {"bits offset past the end", {40, 16, 16, 1, 8, BI_RLE8, 0xFFFFFF00, 0, 0, 2, 0}, 1000, 0},
  };
  // One MiB is far below each claimed size, so a block sized by the claim could not be had.
  // Loading succeeds only if the size is cut before the memory is asked for.
  platform::SetGlobalMemoryLimit(1 << 20);
  for (const auto& c : cases) {
    BmpFile bmp;
    bmp.info = c.info;
    bmp.file.bfOffBits = c.bfOffBits;
    bmp.colors = CountingColors(2);
    // The length is given because the stream holds zero bytes, at which a plain C string would
    // end.
    bmp.bits = std::string("\x02\x01\x00\x00\x00\x01", 6) + "tail";  // 10 bytes
    const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
    ASSERT_NE(dib.handle, 0) << c.what;
    EXPECT_EQ(dib.header.biSizeImage, c.expected) << c.what;
    EXPECT_EQ(dib.block.size(), 40u + 8 + c.expected) << c.what;
    // The block must hold the end of the stream: for an expected size of 6, everything from byte 4
    // on.
    EXPECT_EQ(dib.block.substr(48), bmp.bits.substr(10 - c.expected)) << c.what;
    EXPECT_TRUE(boxes().empty()) << c.what;
  }
}

// A caller that holds sizes in 16 bits asks for no image it cannot place: a larger one is
// refused as a format it does not know, before its bits are given any memory.
TEST_F(DibReadTest, ReadDibWithinRefusesImagesLargerThanTheCallerCanPlace) {
  // The limits are inclusive: 32767 is read and 32768 refused, in either direction. The files
  // carry no bits at all, which is no obstacle, since missing bits load as zeros.
  const struct {
    LONG width;
    LONG height;
    bool read;
  } cases[] = {{32767, 1, true}, {1, 32767, true}, {32768, 1, false}, {1, 32768, false}, {60000, 60000, false}};
  // At 1 bit, 60000 x 60000 needs 7500 * 60000 = 450 million bytes, far over this limit. If memory
  // were asked for first, the boxes would speak of memory and not of the format.
  platform::SetGlobalMemoryLimit(1 << 20);
  for (const auto& c : cases) {
    BmpFile bmp;
    bmp.info = {40, c.width, c.height, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    bmp.colors = CountingColors(2);
    host_.clear_message_boxes();
    const LoadedDib dib(ReadDIBWithin(file(bmp.bytes()).c_str(), 0x7FFF, 0x7FFF));
    EXPECT_EQ(dib.handle != 0, c.read) << c.width << " x " << c.height;
    // The reason comes first, then the general failure to read.
    const std::vector<std::string> refused{dib_text::kUnknownFormat, dib_text::kReadBMP};
    EXPECT_EQ(box_texts(), c.read ? std::vector<std::string>{} : refused) << c.width << " x " << c.height;
  }
}

TEST_F(DibReadTest, Os2CoreHeaderIsConvertedAndItsColoursWidened) {
  CoreBmpFile bmp;
  bmp.core = {12, 10, 3, 1, 4};
  for (int i = 0; i < 16; ++i)
    bmp.colors.push_back({static_cast<BYTE>(1 + i), static_cast<BYTE>(2 + i), static_cast<BYTE>(3 + i)});
  // 10 pixels of 4 bits are 40 bits, padded to 8 bytes, and three rows make 24.
  bmp.bits = std::string(24, '\x5A');
  const std::string name = file(bmp.bytes());
  EXPECT_EQ(IsBMPFile(name.c_str()), 1);
  const LoadedDib dib(ReadDIB(name.c_str()));
  ASSERT_NE(dib.handle, 0);
  // The 12-byte core header has no fields for compression, image size, resolution or colour count,
  // so the conversion must supply them. The comparison covers all 40 bytes, which makes each of
  // these values part of the contract.
  const BITMAPINFOHEADER expected{40, 10, 3, 1, 4, BI_RGB, 24, 2953, 2953, 16, 0};
  EXPECT_EQ(std::memcmp(&dib.header, &expected, sizeof(expected)), 0);
  EXPECT_EQ(dib.colors()[0].rgbBlue, 1);
  EXPECT_EQ(dib.colors()[0].rgbGreen, 2);
  EXPECT_EQ(dib.colors()[0].rgbRed, 3);
  // The file's colours are three bytes each; the fourth byte has no source there and must be 0.
  EXPECT_EQ(dib.colors()[0].rgbReserved, 0);
  EXPECT_EQ(dib.colors()[15].rgbRed, 18);
  // The bits start behind the widened table, at 40 + 16 * 4 = 104, although the table takes only
  // 48 bytes in the file.
  EXPECT_EQ(dib.block.substr(104), std::string(24, '\x5A'));
}

TEST_F(DibReadTest, ShortColourTablesAndBitsLoadWithZerosAndNoMessage) {
  BmpFile bmp;
  bmp.info = {40, 4, 4, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
  bmp.colors = CountingColors(4);
  bmp.bits = "\x01\x01";  // 2 of 16 bytes
  const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
  ASSERT_NE(dib.handle, 0);
  // Four colours put the bits at 40 + 16 = 56. The two bytes from the file come first and the
  // other 14 are 0.
  EXPECT_EQ(dib.block.substr(56), std::string("\x01\x01") + std::string(14, '\0'));
  EXPECT_TRUE(boxes().empty());
  // Six bytes of table are the whole first entry and the blue and green of the second, so the cut
  // falls just before the second entry's red.
  std::string cut = bmp.bytes().substr(0, 14 + 40 + 6);  // inside the colour table
  const LoadedDib short_table(ReadDIB(file(cut).c_str()));
  ASSERT_NE(short_table.handle, 0);
  EXPECT_EQ(short_table.colors()[1].rgbBlue, 1) << "what the file holds is read";
  EXPECT_EQ(short_table.colors()[1].rgbRed, 0) << "the rest stays 0";
  EXPECT_EQ(short_table.colors()[2].rgbBlue, 0);
}

// Each refusal shows its boxes in order and leaves no block and no open file behind.
TEST_F(DibReadTest, RefusalsShowTheirBoxesInOrder) {
  BmpFile good;
  good.info = {40, 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  good.colors = CountingColors(2);
  good.bits = std::string(8, '\0');
  // Works on a copy of the good file, so that each case differs from it only in what the change
  // touches and the refusal has a single cause.
  auto with = [&](auto change) {
    BmpFile bmp = good;
    change(bmp);
    return bmp.bytes();
  };
  // IsBMPFile looks less closely than ReadDIB: a wrong type or header size gives 0 without a box,
  // while an unsupported depth, compression, height or colour count still gives 1. ReadDIB refuses
  // them all, naming the reason first. With 16374 colours, header and table take 40 + 4 * 16374 =
  // 65536 bytes, one more than 16 bits can count. The last size is 9000000 bytes a row times
  // 2000000 rows, far beyond 32 bits, and is refused as lack of memory.
  const struct {
    const char* what;
    std::string bytes;
    INT is_bmp;
    std::vector<std::string> is_bmp_boxes;
    std::vector<std::string> read_boxes;
  } cases[] = {
      // clang-format off
      {"five bytes", "BM\0\0\0", 0, {dib_text::kFileHeader}, {dib_text::kFileHeader, dib_text::kReadBMP}},
      {"BA", with([](BmpFile& b) { b.file.bfType = 0x4142; }), 0, {}, {dib_text::kNotBMP, dib_text::kReadBMP}},
      {"header cut", good.bytes().substr(0, 30), 0, {dib_text::kInfoHeader}, {dib_text::kInfoHeader, dib_text::kReadBMP}},
      {"biSize 108", with([](BmpFile& b) { b.info.biSize = 108; }), 0, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"16 bits", with([](BmpFile& b) { b.info.biBitCount = 16; }), 1, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"bit fields", with([](BmpFile& b) { b.info.biCompression = 3; }), 1, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"RLE4 at 8 bits", with([](BmpFile& b) { b.info.biCompression = BI_RLE4; }), 1, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"top-down", with([](BmpFile& b) { b.info.biHeight = -2; }), 1, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"16374 colours", with([](BmpFile& b) { b.info.biClrUsed = 16374; }), 1, {}, {dib_text::kUnknownFormat, dib_text::kReadBMP}},
      {"size wraps", with([](BmpFile& b) { b.info = {40, 3000000, 2000000, 1, 24, 0, 0, 0, 0, 0, 0}; }), 1, {},
       {dib_text::kNoMemory, dib_text::kReadBMP}},
  };
  // clang-format on
  for (const auto& c : cases) {
    const std::string name = file(c.bytes);
    // Cleared before each call, so that the boxes of one are not counted for the other.
    host_.clear_message_boxes();
    EXPECT_EQ(IsBMPFile(name.c_str()), c.is_bmp) << c.what;
    EXPECT_EQ(box_texts(), c.is_bmp_boxes) << c.what;
    host_.clear_message_boxes();
    EXPECT_EQ(ReadDIB(name.c_str()), 0) << c.what;
    EXPECT_EQ(box_texts(), c.read_boxes) << c.what;
  }
}

TEST_F(DibReadTest, ATinyOs2FileIsShorterThanTheInfoBlock) {
  CoreBmpFile bmp;
  bmp.core = {12, 1, 1, 1, 1};
  bmp.colors = {{0, 0, 0}, {255, 255, 255}};
  bmp.bits = std::string(4, '\0');
  const std::string bytes = bmp.bytes();
  // 14 + 12 + 2 * 3 + 4 = 36. Behind the file header only 22 bytes are left, fewer than the 40 of
  // an info header, so IsBMPFile reports a header it cannot read.
  ASSERT_EQ(bytes.size(), 36u);
  const std::string name = file(bytes);
  EXPECT_EQ(IsBMPFile(name.c_str()), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kInfoHeader});
}

TEST_F(DibReadTest, MissingNamesAndFiles) {
  EXPECT_EQ(IsBMPFile(nullptr), 0);
  EXPECT_EQ(ReadDIB(nullptr), 0);
  const std::string missing = (scratch() / "none.bmp").string();
  EXPECT_EQ(IsBMPFile(missing.c_str()), 0);
  EXPECT_EQ(ReadDIB(missing.c_str()), 0);
  // A missing name and a file that does not open have texts of their own. ReadDIB stops at that
  // one box here, without the general message that follows a refused format.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoReadFileName, dib_text::kNoReadFileName,
                                                   dib_text::kOpenFile, dib_text::kOpenFile}));
  host_.clear_message_boxes();
  EXPECT_EQ(ReadDIBInfo(HFILE_ERROR), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kNoFileHandle});
}

TEST_F(DibReadTest, ReadDibInfoLeavesTheFilePositionedAtTheBits) {
  BmpFile bmp;
  bmp.info = {40, 1, 1, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  bmp.colors = CountingColors(2);
  bmp.bits = "BITS";
  const std::string name = file(bmp.bytes());
  OFSTRUCT info;
  const HFILE hFile = OpenFile(name.c_str(), &info, OF_READ);
  const LoadedDib header_only(ReadDIBInfo(hFile));
  ASSERT_NE(header_only.handle, 0);
  // Header and two colours, 40 + 8, with no room for bits yet.
  EXPECT_EQ(header_only.block.size(), 48u);
  char bits[4];
  // Reading on from the current position must give the bits at once, so a caller can fetch them
  // without seeking.
  EXPECT_EQ(_lread(hFile, bits, 4), 4);
  EXPECT_EQ(std::string(bits, 4), "BITS");
  EXPECT_EQ(_lclose(hFile), 0) << "ReadDIBInfo leaves the file open";
}

// Large enough that its block is a mapping of its own rather than heap memory; the file
// lacks the last bytes of the bits, which read as 0 all the same.
TEST_F(DibReadTest, AnImageOfTensOfMegabytesReadsWholeWithWhatTheFileLacksAsZero) {
  BmpFile bmp;
  bmp.info = {40, 2048, 5462, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // 2048 * 3 = 6144 is already a multiple of 4, so the rows have no padding and the total is
  // 33558528 bytes.
  const std::size_t size = std::size_t{2048} * 3 * 5462;
  const std::size_t missing = 5000;
  bmp.bits.resize(size - missing);
  // A period of 251 does not divide any power of two, so a chunk of such a size read to the wrong
  // place would not match by chance.
  for (std::size_t i = 0; i < bmp.bits.size(); ++i) bmp.bits[i] = static_cast<char>(i % 251);
  const LoadedDib dib(ReadDIB(file(bmp.bytes()).c_str()));
  ASSERT_NE(dib.handle, 0);
  EXPECT_EQ(dib.header.biSizeImage, size);
  EXPECT_EQ(dib.block.size(), 40 + size);
  const std::string bits = dib.bits();
  // Compared as a truth value, so that a failure does not print megabytes of bits.
  EXPECT_TRUE(bits.compare(0, bmp.bits.size(), bmp.bits) == 0);
  EXPECT_EQ(bits.substr(bmp.bits.size()), std::string(missing, '\0'));
  EXPECT_TRUE(boxes().empty());
}

// The bits' block is not zeroed before the file fills it: only what the file lacks is
// cleared, even where blocks freed just before left other bytes in the same memory.
TEST_F(DibReadTest, WhatTheFileLacksReadsZeroWhereFreedBlocksHeldOtherBytes) {
  // The blocks range from 1080 bytes, for 4 x 4 with its table, to over 3.6 million, for 1100 x
  // 1100 at 24 bits, so that small and large allocations are both tried.
  const struct {
    LONG side;
    WORD bits;
  } cases[] = {{4, 8}, {100, 8}, {200, 24}, {1000, 8}, {1100, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " px, " << c.bits << " bits");
    BmpFile bmp;
    bmp.info = {40, c.side, c.side, 1, c.bits, BI_RGB, 0, 0, 0, 0, 0};
    bmp.colors = c.bits == 8 ? CountingColors(256) : std::vector<RGBQUAD>{};
    const std::size_t row = (static_cast<std::size_t>(c.side) * c.bits + 31) / 32 * 4;
    const std::size_t size = row * static_cast<std::size_t>(c.side);
    // Just over half the bits are in the file: for 4 x 4 pixels, 9 of 16 bytes, which leaves 7 to
    // be cleared.
    bmp.bits.assign(size / 2 + 1, '\x5A');
    const std::string name = file(bmp.bytes());
    const DWORD block_size = static_cast<DWORD>(40 + 4 * bmp.colors.size() + size);
    for (int round = 0; round < 3; ++round) {
      // Allocated without zeroing, at the size the DIB itself will need, filled with 0xEE and
      // freed. That makes it likely that ReadDIB gets the same memory back, where a byte left
      // uncleared would show as 0xEE.
      const HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, block_size);
      std::memset(GlobalLock(dirty), 0xEE, block_size);
      GlobalUnlock(dirty);
      GlobalFree(dirty);
      const LoadedDib dib(ReadDIB(name.c_str()));
      ASSERT_NE(dib.handle, 0);
      const std::string bits = dib.bits();
      ASSERT_EQ(bits.size(), size);
      EXPECT_EQ(bits.substr(0, bmp.bits.size()), bmp.bits);
      EXPECT_EQ(bits.substr(bmp.bits.size()), std::string(size - bmp.bits.size(), '\0'));
    }
  }
}

// The memory of this process that is really in RAM. The second number in statm is the resident
// page count; the first is read only to get past it.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// A file of a header alone that claims 64 MiB of bits: its block reads 0 past what the file
// holds, and those zeros take no memory until something writes them.
TEST_F(DibReadTest, WhatAShortFileLacksTakesNoMemory) {
  BmpFile bmp;
  // 4096 * 3 * 5462 = 67117056 bytes of bits, of which the file holds 1000.
  bmp.info = {40, 4096, 5462, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  bmp.bits = std::string(1000, '\x33');
  const std::string name = file(bmp.bytes());
  const long before = ResidentBytes();
  const HGLOBAL hDIB = ReadDIB(name.c_str());
  ASSERT_NE(hDIB, 0);
  // Measured before the test looks at the bits, since touching the pages could itself add to the
  // count.
  const long grown = ResidentBytes() - before;
  const auto* lpBits = static_cast<const BYTE*>(GlobalLock(hDIB)) + 40;
  EXPECT_EQ(lpBits[999], 0x33);
  EXPECT_EQ(lpBits[1000], 0);
  // Counted from the bits, 40 bytes into the block, this is the block's very last byte.
  EXPECT_EQ(lpBits[GlobalSize(hDIB) - 41], 0);
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
  // A quarter of the claimed size leaves room for unrelated growth, yet writing out all the zeros
  // would go well past it.
  EXPECT_LT(grown, 16l << 20) << "the missing bits were written";
}

TEST_F(DibReadTest, AFailedGrowFreesTheBlock) {
  BmpFile bmp;
  // 1024 * 3 * 1024 is 3 MiB: it fits in 32 bits, so the size itself is accepted, but it exceeds
  // the 1 MiB limit below. The failure therefore comes from the allocation and has a text other
  // than the one for a size that wraps.
  bmp.info = {40, 1024, 1024, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::string name = file(bmp.bytes());
  platform::SetGlobalMemoryLimit(1 << 20);
  EXPECT_EQ(ReadDIB(name.c_str()), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{dib_text::kNoMemoryLeft});
}

}  // namespace
