// Reads back the PNG files that the project writes: chunks checked against their CRCs, the
// zlib stream inflated, and the pixels of unfiltered 8-bit RGB rows.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/reference_picture.h"

namespace testing_support {

inline uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

struct PngChunk {
  std::string type;
  std::vector<uint8_t> data;
};

// The chunks behind the signature, each checked against its CRC.
inline std::vector<PngChunk> ReadPngChunks(const std::vector<uint8_t>& png) {
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + std::min<std::size_t>(8, png.size())), signature);
  std::vector<PngChunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t length = BigEndian(png, at);
    if (at + 12 + length > png.size()) break;
    const auto start = png.begin() + static_cast<long>(at);
    PngChunk chunk{std::string(start + 4, start + 8), std::vector<uint8_t>(start + 8, start + 8 + length)};
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "a chunk runs past the end, or bytes follow the last";
  return chunks;
}

inline std::vector<uint8_t> PngStream(const std::vector<PngChunk>& chunks) {
  std::vector<uint8_t> stream;
  for (const PngChunk& chunk : chunks)
    if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
  return stream;
}

// The rows as stored, filter bytes included; `expected_size` is what they should fill.
inline std::vector<uint8_t> InflatePngStream(const std::vector<uint8_t>& stream, std::size_t expected_size) {
  std::vector<uint8_t> raw(expected_size + 1);
  uLongf raw_size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &raw_size, stream.data(), stream.size()), Z_OK);  // checks Adler-32 too
  raw.resize(raw_size);
  return raw;
}

// An 8-bit RGB PNG whose rows are all unfiltered, as the project writes them.
inline Picture ReadRgbPng(const std::vector<uint8_t>& png) {
  const std::vector<PngChunk> chunks = ReadPngChunks(png);
  Picture picture;
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) {
    ADD_FAILURE() << "no IHDR chunk first";
    return picture;
  }
  const std::vector<uint8_t>& header = chunks.front().data;
  EXPECT_EQ(std::vector<uint8_t>(header.begin() + 8, header.end()), (std::vector<uint8_t>{8, 2, 0, 0, 0}));
  picture.width = static_cast<int>(BigEndian(header, 0));
  picture.height = static_cast<int>(BigEndian(header, 4));
  const std::size_t row_size = 1 + 3 * static_cast<std::size_t>(picture.width);
  const std::size_t size = row_size * static_cast<std::size_t>(picture.height);
  const std::vector<uint8_t> raw = InflatePngStream(PngStream(chunks), size);
  EXPECT_EQ(raw.size(), size);
  for (std::size_t at = 0; at + row_size <= raw.size(); at += row_size) {
    EXPECT_EQ(raw[at], 0) << "filter of the row at byte " << at;
    picture.rgb.append(raw.begin() + static_cast<long>(at) + 1, raw.begin() + static_cast<long>(at + row_size));
  }
  return picture;
}

}  // namespace testing_support
