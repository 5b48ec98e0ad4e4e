// Reads back the PNG files that the project writes inside a test: each problem that the
// decoder finds is a failure of the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/png_decoder.h"
#include "tests/support/reference_picture.h"

namespace testing_support {

// The chunks behind the signature, each checked against its CRC.
inline std::vector<PngChunk> ReadPngChunks(const std::vector<uint8_t>& png) {
  PngChunks read = DecodePngChunks(png);
  EXPECT_EQ(read.error, "");
  return std::move(read.chunks);
}

// The rows as stored, filter bytes included; `expected_size` is what they should fill.
inline std::vector<uint8_t> InflatePngStream(const std::vector<uint8_t>& stream, std::size_t expected_size) {
  std::vector<uint8_t> raw;
  EXPECT_TRUE(InflateZlib(stream, expected_size, raw)) << "the zlib stream is damaged";
  return raw;
}

// An 8-bit RGB PNG whose rows are all unfiltered, as the project writes them.
inline Picture ReadRgbPng(const std::vector<uint8_t>& png) {
  RgbPng decoded = DecodeRgbPng(png);
  EXPECT_EQ(decoded.error, "");
  return {decoded.width, decoded.height, std::move(decoded.rgb)};
}

}  // namespace testing_support
