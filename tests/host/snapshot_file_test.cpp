#include "host/headless/snapshot_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "dib/dib.h"
#include "tests/support/test_environment.h"

namespace host {
namespace {

// 3 x 2 pixels: an odd width, so that BMP rows need padding.
const std::vector<uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF,  //
                                       0x123456, 0xFFFFFF, 0x000000};
const SurfaceView kScreen{kPixels.data(), 3, 2};

uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

using SnapshotFileTest = testing_support::PlatformTest;

TEST_F(SnapshotFileTest, BmpReadsBackThroughTheImageLibrary) {
  const auto file = scratch() / "screen.BMP";
  ASSERT_TRUE(WriteSnapshot(file, kScreen));
  const HGLOBAL hDIB = ReadDIB(file.c_str());
  ASSERT_NE(hDIB, 0);
  EXPECT_EQ(GetDIBWidth(hDIB), 3);
  EXPECT_EQ(GetDIBHeight(hDIB), 2);
  EXPECT_EQ(GetDIBBitPerPixel(hDIB), 24);
  const auto* bits = static_cast<const uint8_t*>(GlobalLock(hDIB)) + sizeof(BITMAPINFOHEADER);
  // Bottom-up, blue green red, rows of 12 bytes.
  const std::vector<uint8_t> bottom(bits, bits + 9);
  const std::vector<uint8_t> top(bits + 12, bits + 21);
  EXPECT_EQ(bottom, (std::vector<uint8_t>{0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
  EXPECT_EQ(top, (std::vector<uint8_t>{0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}));
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
  EXPECT_TRUE(boxes().empty());
}

TEST(SnapshotPng, ChunksAreWellFormedAndThePixelsInflateBack) {
  const std::vector<uint8_t> png = EncodePng(kScreen);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8), signature);

  std::vector<std::string> types;
  std::vector<uint8_t> ihdr;
  std::vector<uint8_t> idat;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    types.push_back(type);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << type;
    std::vector<uint8_t> data(png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length));
    if (type == "IHDR") ihdr = data;
    if (type == "IDAT") idat.insert(idat.end(), data.begin(), data.end());
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(BigEndian(ihdr, 0), 3u);
  EXPECT_EQ(BigEndian(ihdr, 4), 2u);
  EXPECT_EQ(std::vector<uint8_t>(ihdr.begin() + 8, ihdr.end()), (std::vector<uint8_t>{8, 2, 0, 0, 0}));

  std::vector<uint8_t> raw(100);
  uLongf raw_size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &raw_size, idat.data(), idat.size()), Z_OK);  // checks Adler-32 too
  raw.resize(raw_size);
  EXPECT_EQ(raw, (std::vector<uint8_t>{0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF,  //
                                       0, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
}

TEST(SnapshotPng, LargeScreensSpanSeveralStoredBlocks) {
  std::vector<uint32_t> pixels(300 * 200);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const std::vector<uint8_t> png = EncodePng({pixels.data(), 300, 200});
  const uint32_t idat_length = BigEndian(png, 33);
  std::vector<uint8_t> raw(200 * (1 + 900));
  uLongf raw_size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &raw_size, png.data() + 41, idat_length), Z_OK);
  EXPECT_EQ(raw_size, raw.size());
  EXPECT_EQ(raw[901 + 1 + 3 * 5], static_cast<uint8_t>(pixels[300 + 5] >> 16));
}

TEST(SnapshotFormat, FollowsTheExtension) {
  EXPECT_EQ(SnapshotFormatOf("a.png"), SnapshotFormat::png);
  EXPECT_EQ(SnapshotFormatOf("dir.x/A.Bmp"), SnapshotFormat::bmp);
  EXPECT_EQ(SnapshotFormatOf("a.jpg"), std::nullopt);
  EXPECT_EQ(SnapshotFormatOf("png"), std::nullopt);
  EXPECT_FALSE(WriteSnapshot("screen.gif", kScreen));
}

}  // namespace
}  // namespace host
