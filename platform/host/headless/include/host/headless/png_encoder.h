// PNG files of a picture: 8-bit RGB, compressed with zlib.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "host/host.h"

namespace host {

std::vector<uint8_t> EncodePng(const SurfaceView& screen);

// A PNG file made row by row, top row first, so that a large picture never needs a second
// copy of its pixels: the file's bytes go to `sink` in pieces as they are made. Once the
// sink refuses a piece (false), every later call fails.
class PngRowEncoder {
 public:
  using Sink = std::function<bool(std::span<const uint8_t>)>;

  // Writes the signature and the header. Nothing goes anywhere if zlib cannot start.
  PngRowEncoder(uint32_t width, uint32_t height, Sink sink);
  ~PngRowEncoder();
  PngRowEncoder(const PngRowEncoder&) = delete;
  PngRowEncoder& operator=(const PngRowEncoder&) = delete;

  // One row of `width` pixels as red, green, blue bytes.
  bool put_row(std::span<const uint8_t> rgb);
  // Writes what is left of the stream and the end; false unless every row came and every
  // piece was taken.
  bool finish();

  bool ok() const { return ok_; }

 private:
  bool deflate_into_chunks(const uint8_t* data, std::size_t size, int flush);
  bool put_chunk(const char (&type)[5], const uint8_t* data, std::size_t size);

  uint32_t width_;
  uint32_t rows_left_;
  Sink sink_;
  struct Stream;  // zlib's state
  std::unique_ptr<Stream> stream_;
  bool ok_ = true;
  std::vector<uint8_t> chunk_;  // the IDAT data being gathered
};

}  // namespace host
