#include "host/headless/snapshot_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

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

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// The chunks behind the signature, each checked against its CRC.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& png) {
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + std::min<std::size_t>(8, png.size())), signature);
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  for (; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    if (at + 12 + length > png.size()) break;
    Chunk chunk{std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                std::vector<uint8_t>(png.begin() + static_cast<long>(at) + 8,
                                     png.begin() + static_cast<long>(at + 8 + length))};
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "a chunk runs past the end, or bytes follow the last";
  return chunks;
}

std::vector<uint8_t> IdatStream(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> stream;
  for (const Chunk& chunk : chunks)
    if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
  return stream;
}

// The rows as stored, filter bytes included; `expected_size` is what they must fill.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, std::size_t expected_size) {
  std::vector<uint8_t> raw(expected_size + 1);
  uLongf raw_size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &raw_size, stream.data(), stream.size()), Z_OK);  // checks Adler-32 too
  raw.resize(raw_size);
  return raw;
}

TEST(SnapshotPng, ChunksAreWellFormedAndThePixelsInflateBack) {
  const std::vector<Chunk> chunks = ReadChunks(EncodePng(kScreen));
  std::vector<std::string> types;
  for (const Chunk& chunk : chunks) types.push_back(chunk.type);
  ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  const std::vector<uint8_t>& ihdr = chunks.front().data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(BigEndian(ihdr, 0), 3u);
  EXPECT_EQ(BigEndian(ihdr, 4), 2u);
  EXPECT_EQ(std::vector<uint8_t>(ihdr.begin() + 8, ihdr.end()), (std::vector<uint8_t>{8, 2, 0, 0, 0}));
  EXPECT_EQ(Inflate(IdatStream(chunks), 20), (std::vector<uint8_t>{0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF,  //
                                                                   0, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
}

// Noise does not compress: more than a megabyte of it goes into several IDAT chunks.
TEST(SnapshotPng, ALargeNoisyScreenInflatesBackToEveryPixel) {
  constexpr int kWidth = 800, kHeight = 480;
  std::vector<uint32_t> pixels(kWidth * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const std::vector<Chunk> chunks = ReadChunks(EncodePng({pixels.data(), kWidth, kHeight}));
  EXPECT_GT(std::count_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; }), 1);
  const std::size_t row_size = 1 + 3 * kWidth;
  const std::vector<uint8_t> raw = Inflate(IdatStream(chunks), kHeight * row_size);
  ASSERT_EQ(raw.size(), kHeight * row_size);
  std::size_t wrong = 0;
  for (std::size_t y = 0; y < kHeight; ++y) {
    wrong += raw[y * row_size] != 0;
    for (std::size_t x = 0; x < kWidth; ++x) {
      const uint32_t pixel = pixels[y * kWidth + x];
      const uint8_t* rgb = &raw[y * row_size + 1 + 3 * x];
      wrong += rgb[0] != static_cast<uint8_t>(pixel >> 16) || rgb[1] != static_cast<uint8_t>(pixel >> 8) ||
               rgb[2] != static_cast<uint8_t>(pixel);
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(SnapshotPng, ABlackScreenTakesAFewKilobytes) {
  const std::vector<uint32_t> black(640 * 480, 0);
  const std::vector<uint8_t> png = EncodePng({black.data(), 640, 480});
  EXPECT_LT(png.size(), 4096u);
  EXPECT_EQ(Inflate(IdatStream(ReadChunks(png)), 480 * (1 + 3 * 640)), std::vector<uint8_t>(480 * (1 + 3 * 640), 0));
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
