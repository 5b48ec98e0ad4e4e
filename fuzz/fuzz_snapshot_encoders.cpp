// Any screen: its BMP snapshot reads back through the image library, and its PNG snapshot
// through the tests' strict decoder, each to the very pixels of the screen (the byte above
// red, which the screen does not show, left out).
//
// The input: the width (a byte, plus 1, times 1 to 4 as two bits of the next byte say), the
// height (the rest of that byte, plus 1), then the pixels, four bytes each, repeated as far
// as needed.
#include <cstdio>
#include <string>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"
#include "host/headless/snapshot_file.h"
#include "tests/support/png_decoder.h"

namespace {

using fuzzing::Check;

constexpr size_t kHeaderBytes = 2;

struct Screen {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top row first, as the hosts hold them
};

Screen ReadScreen(const uint8_t* data, size_t size) {
  Screen screen;
  screen.width = (1 + data[0]) * (1 + (data[1] >> 6));
  screen.height = 1 + (data[1] & 0x3F);
  const uint8_t* rest = data + kHeaderBytes;
  const size_t words = (size - kHeaderBytes) / 4;
  screen.pixels.resize(static_cast<size_t>(screen.width) * screen.height);
  for (size_t i = 0; i < screen.pixels.size() && words != 0; ++i) {
    const uint8_t* word = rest + i % words * 4;
    screen.pixels[i] = uint32_t{word[0]} | uint32_t{word[1]} << 8 | uint32_t{word[2]} << 16 | uint32_t{word[3]} << 24;
  }
  return screen;
}

// Red, green, blue a pixel, top row first, as the PNG decoder gives them.
std::string RgbOf(const Screen& screen) {
  std::string rgb;
  for (const uint32_t pixel : screen.pixels)
    rgb += {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
  return rgb;
}

void CheckBmp(const Screen& screen, const host::SurfaceView& view) {
  const std::vector<uint8_t> bmp = host::EncodeBmp(view);
  const HGLOBAL hDIB = ReadDIB(fuzzing::WriteScratchFile(bmp.data(), bmp.size()).c_str());
  Check(hDIB != 0, "the image library reads the BMP snapshot");
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  Check(lpBI->biWidth == screen.width && lpBI->biHeight == screen.height && lpBI->biBitCount == 24 &&
            lpBI->biCompression == BI_RGB && GetColorsInPalette(lpBI) == 0,
        "the BMP snapshot is a 24-bit image of the screen's size");
  const auto* bits = reinterpret_cast<const uint8_t*>(lpBI + 1);
  const size_t row_bytes = (static_cast<size_t>(screen.width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < screen.height; ++y) {
    const uint8_t* row = bits + static_cast<size_t>(screen.height - 1 - y) * row_bytes;  // bottom-up
    for (int x = 0; x < screen.width; ++x) {
      const uint32_t pixel = screen.pixels[static_cast<size_t>(y) * screen.width + x];
      const uint32_t stored = uint32_t{row[3 * x]} | uint32_t{row[3 * x + 1]} << 8 | uint32_t{row[3 * x + 2]} << 16;
      Check(stored == (pixel & 0xFFFFFF), "each pixel of the BMP snapshot");
    }
    for (size_t pad = static_cast<size_t>(screen.width) * 3; pad < row_bytes; ++pad)
      Check(row[pad] == 0, "the BMP snapshot's rows are padded with zeros");
  }
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
}

void CheckPng(const Screen& screen, const host::SurfaceView& view) {
  const testing_support::RgbPng png = testing_support::DecodeRgbPng(host::EncodePng(view));
  if (!png.error.empty()) std::fprintf(stderr, "PNG snapshot: %s\n", png.error.c_str());
  Check(png.error.empty(), "the PNG snapshot decodes");
  Check(png.width == screen.width && png.height == screen.height, "the PNG snapshot has the screen's size");
  Check(png.rgb == RgbOf(screen), "each pixel of the PNG snapshot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  fuzzing::BeginInput();
  const Screen screen = ReadScreen(data, size);
  const host::SurfaceView view{screen.pixels.data(), screen.width, screen.height};
  CheckBmp(screen, view);
  CheckPng(screen, view);
  fuzzing::EndInput();
  return 0;
}
