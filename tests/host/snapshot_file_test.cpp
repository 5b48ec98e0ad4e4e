/*
 * Writes pictures as BMP and PNG and checks that the same pixels come back. The BMP goes to a
 * scratch file and returns through the image library, while the PNGs are encoded in memory and
 * taken apart by the readers of the test support. Pixels are 0xRRGGBB numbers, top row first, and
 * each check has to allow for the order of bytes and rows in its format. One tiny picture is
 * compared byte by byte; the large ones test splitting into chunks and compression. The last test
 * covers the choice of format by file name.
 */
#include "host/headless/snapshot_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "dib/dib.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_environment.h"

namespace host {
namespace {

using testing_support::BigEndian;
using testing_support::InflatePngStream;
using testing_support::PngChunk;
using testing_support::PngStream;
using testing_support::ReadPngChunks;

// 3 x 2 pixels: an odd width, so that BMP rows need padding.
const std::vector<uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF,  //
                                       0x123456, 0xFFFFFF, 0x000000};
// Built from the vector's pointer, so it must stay below kPixels: objects at namespace scope are
// initialised in the order of their definition within a file.
const SurfaceView kScreen{kPixels.data(), 3, 2};

using SnapshotFileTest = testing_support::PlatformTest;

TEST_F(SnapshotFileTest, BmpReadsBackThroughTheImageLibrary) {
  const auto file = scratch() / "screen.BMP";
  ASSERT_EQ(WriteSnapshot(file, kScreen), 0);
  const HGLOBAL hDIB = ReadDIB(file.c_str());
  ASSERT_NE(hDIB, 0);
  EXPECT_EQ(GetDIBWidth(hDIB), 3);
  EXPECT_EQ(GetDIBHeight(hDIB), 2);
  EXPECT_EQ(GetDIBBitPerPixel(hDIB), 24);
  // At 24 bits a pixel there is no colour table, so the pixels follow the header directly.
  const auto* bits = static_cast<const uint8_t*>(GlobalLock(hDIB)) + sizeof(BITMAPINFOHEADER);
  // Bottom-up, blue green red, rows of 12 bytes.
  const std::vector<uint8_t> bottom(bits, bits + 9);
  // Three pixels take 9 bytes, padded to 12, so the upper row starts at byte 12 and its colours
  // end before byte 21. The padding is not compared.
  const std::vector<uint8_t> top(bits + 12, bits + 21);
  EXPECT_EQ(bottom, (std::vector<uint8_t>{0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
  EXPECT_EQ(top, (std::vector<uint8_t>{0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}));
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
  EXPECT_TRUE(boxes().empty());
}

TEST(SnapshotPng, ChunksAreWellFormedAndThePixelsInflateBack) {
  const std::vector<PngChunk> chunks = ReadPngChunks(EncodePng(kScreen));
  std::vector<std::string> types;
  for (const PngChunk& chunk : chunks) types.push_back(chunk.type);
  ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  const std::vector<uint8_t>& ihdr = chunks.front().data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(BigEndian(ihdr, 0), 3u);
  EXPECT_EQ(BigEndian(ihdr, 4), 2u);
  // Eight bits a channel, colour type 2 for plain RGB, then the standard compression and filter
  // methods and no interlacing.
  EXPECT_EQ(std::vector<uint8_t>(ihdr.begin() + 8, ihdr.end()), (std::vector<uint8_t>{8, 2, 0, 0, 0}));
  // Twenty bytes are two rows of one filter byte and 3 x 3 colour bytes. The filter byte 0 means
  // the row is stored unchanged.
  EXPECT_EQ(InflatePngStream(PngStream(chunks), 20),
            (std::vector<uint8_t>{0, 0xFF, 0,    0,    0,    0xFF, 0,    0, 0, 0xFF,  //
                                  0, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
}

// The pixels as red, green, blue bytes, top row first.
std::string RgbOf(const std::vector<uint32_t>& pixels) {
  // The cast to char keeps the low eight bits, so the shifts need no mask: 0x123456 >> 8 is
  // 0x1234, which gives 0x34.
  std::string rgb;
  for (const uint32_t pixel : pixels)
    rgb += {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
  return rgb;
}

// Noise does not compress: more than a megabyte of it goes into several IDAT chunks.
TEST(SnapshotPng, ALargeNoisyScreenInflatesBackToEveryPixel) {
  constexpr int kWidth = 800, kHeight = 480;
  std::vector<uint32_t> pixels(kWidth * kHeight);
  // The multiplier scatters the index over the bits, giving noise that is the same in every run.
  // The mask clears the top byte, which an RGB picture could not give back.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const std::vector<uint8_t> png = EncodePng({pixels.data(), kWidth, kHeight});
  const std::vector<PngChunk> chunks = ReadPngChunks(png);
  EXPECT_GT(std::count_if(chunks.begin(), chunks.end(), [](const PngChunk& c) { return c.type == "IDAT"; }), 1);
  const testing_support::Picture picture = testing_support::ReadRgbPng(png);
  EXPECT_EQ(picture.width, 800);
  EXPECT_EQ(picture.height, 480);
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of over a megabyte.
  EXPECT_TRUE(picture.rgb == RgbOf(pixels)) << "the pixels differ";
}

TEST(SnapshotPng, ABlackScreenTakesAFewKilobytes) {
  const std::vector<uint32_t> black(640 * 480, 0);
  const std::vector<uint8_t> png = EncodePng({black.data(), 640, 480});
  // 640 x 480 x 3 bytes is 225 times this limit.
  EXPECT_LT(png.size(), 4096u) << "922 kB uncompressed";
  EXPECT_TRUE(testing_support::ReadRgbPng(png).rgb == RgbOf(black)) << "the pixels differ";
}

// Case does not matter, and a dot in a directory's name is not taken for the extension. A bare
// "png" has no extension at all.
TEST(SnapshotFormat, FollowsTheExtension) {
  EXPECT_EQ(SnapshotFormatOf("a.png"), SnapshotFormat::png);
  EXPECT_EQ(SnapshotFormatOf("dir.x/A.Bmp"), SnapshotFormat::bmp);
  EXPECT_EQ(SnapshotFormatOf("a.jpg"), std::nullopt);
  EXPECT_EQ(SnapshotFormatOf("png"), std::nullopt);
  EXPECT_EQ(WriteSnapshot("screen.gif", kScreen), EINVAL) << "a name of no format";
}

}  // namespace
}  // namespace host
