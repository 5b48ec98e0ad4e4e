// Decodes the PNG files that the project writes, strictly and without a test framework, so
// that fuzz targets share it with the tests: chunks checked against their CRCs, nothing
// behind the last, IHDR first and IEND last, the zlib stream inflated to exactly the rows,
// and the pixels of unfiltered 8-bit RGB rows.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

struct PngChunk {
  std::string type;
  std::vector<uint8_t> data;
};

struct PngChunks {
  std::vector<PngChunk> chunks;  // those read before any error
  std::string error;             // empty when the file is well formed
};

// The chunks behind the signature, each checked against its CRC.
inline PngChunks DecodePngChunks(const std::vector<uint8_t>& png) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngChunks result;
  if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin())) {
    result.error = "no PNG signature";
    return result;
  }
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t length = BigEndian(png, at);
    if (length > png.size() - at - 12) break;
    const auto start = png.begin() + static_cast<long>(at);
    PngChunk chunk{std::string(start + 4, start + 8), std::vector<uint8_t>(start + 8, start + 8 + length)};
    const auto crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    if (BigEndian(png, at + 8 + length) != crc) {
      result.error = "the CRC of a " + chunk.type + " chunk";
      return result;
    }
    result.chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  if (at != png.size()) result.error = "a chunk runs past the end, or bytes follow the last";
  return result;
}

inline std::vector<uint8_t> PngStream(const std::vector<PngChunk>& chunks) {
  std::vector<uint8_t> stream;
  for (const PngChunk& chunk : chunks)
    if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
  return stream;
}

// The rows as stored, filter bytes included, inflated up to one byte more than
// `expected_size` so that a longer stream shows; nothing when the stream is damaged.
inline bool InflateZlib(const std::vector<uint8_t>& stream, std::size_t expected_size, std::vector<uint8_t>& raw) {
  raw.assign(expected_size + 1, 0);
  uLongf raw_size = raw.size();
  const bool inflated = uncompress(raw.data(), &raw_size, stream.data(), stream.size()) == Z_OK;  // Adler-32 too
  raw.resize(raw_size);
  return inflated;
}

struct RgbPng {
  int width = 0;
  int height = 0;
  std::string rgb;    // red, green, blue a pixel, top row first
  std::string error;  // empty when the file is one that the project writes
};

inline RgbPng DecodeRgbPng(const std::vector<uint8_t>& png) {
  RgbPng picture;
  const PngChunks read = DecodePngChunks(png);
  picture.error = read.error;
  const std::vector<PngChunk>& chunks = read.chunks;
  if (!picture.error.empty()) return picture;
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) {
    picture.error = "no IHDR chunk first";
    return picture;
  }
  if (chunks.back().type != "IEND" || !chunks.back().data.empty()) {
    picture.error = "no empty IEND chunk last";
    return picture;
  }
  const std::vector<uint8_t>& header = chunks.front().data;
  if (!std::equal(header.begin() + 8, header.end(), std::vector<uint8_t>{8, 2, 0, 0, 0}.begin())) {
    picture.error = "not 8-bit RGB, deflated, without interlace";
    return picture;
  }
  if (BigEndian(header, 0) > 65535 || BigEndian(header, 4) > 65535) {
    picture.error = "larger than any screen";
    return picture;
  }
  picture.width = static_cast<int>(BigEndian(header, 0));
  picture.height = static_cast<int>(BigEndian(header, 4));
  const std::size_t row_size = 1 + 3 * std::size_t{BigEndian(header, 0)};
  const std::size_t size = row_size * BigEndian(header, 4);
  std::vector<uint8_t> raw;
  if (!InflateZlib(PngStream(chunks), size, raw) || raw.size() != size) {
    picture.error = "the stream does not inflate to the rows";
    return picture;
  }
  for (std::size_t at = 0; at < raw.size(); at += row_size) {
    if (raw[at] != 0) {
      picture.error = "a filtered row at byte " + std::to_string(at);
      return picture;
    }
    picture.rgb.append(raw.begin() + static_cast<long>(at) + 1, raw.begin() + static_cast<long>(at + row_size));
  }
  return picture;
}

}  // namespace testing_support
