/*
 * Makes bitmap files for the benchmarks in a scratch folder and reads files back whole. The Make
 * functions fill pixel data from generators with fixed seeds, describe it in an info header and
 * pass both to WriteBmpFile, which returns the path. The run-length images get their data from
 * RleStream, which writes valid codes of both kinds instead of plain noise.
 */
#include "bench/bench_images.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

std::filesystem::path ScratchFolder() {
  // A static made by a lambda, so the folder is created on the first call and its path reused
  // after that.
  static const auto folder = [] {
    auto path = std::filesystem::temp_directory_path() / "quarle-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::vector<RGBQUAD> GreyRamp(int count) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < count; ++i) {
    // Spreads the levels from 0 to 255: 16 colours step by 17, and 256 colours give each index its
    // own value. The count must be at least 2.
    const auto level = static_cast<uint8_t>(i * 255 / (count - 1));
    colors.push_back({level, level, level, 0});
  }
  return colors;
}

// Packs pixels of `bitCount` bits (4 or 8) into the stream's bytes, high nibble first.
void AppendPixels(std::vector<uint8_t>& out, const std::vector<uint8_t>& pixels, int bitCount) {
  if (bitCount == 8) {
    out.insert(out.end(), pixels.begin(), pixels.end());
    return;
  }
  // Two pixels share a byte, and an odd last one gets a zero low nibble: 1, 2, 3 become 0x12 0x30.
  for (size_t i = 0; i < pixels.size(); i += 2)
    out.push_back(static_cast<uint8_t>(pixels[i] << 4 | (i + 1 < pixels.size() ? pixels[i + 1] : 0)));
}

std::vector<uint8_t> RleStream(int width, int height, int bitCount) {
  std::mt19937 random(4096);
  std::uniform_int_distribution<int> length(3, 60);
  std::uniform_int_distribution<int> color(0, (1 << bitCount) - 1);
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      // Cut at the row's end, so x lands exactly on the width and no run crosses into the next
      // row.
      const int run = std::min(length(random), width - x);
      // A run under 3 must be encoded: after a zero byte, the counts 0, 1 and 2 are the format's
      // codes for end of line, end of bitmap and a move.
      if (run < 3 || random() % 2 == 0) {  // encoded: one colour byte, both nibbles at 4 bits
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(static_cast<uint8_t>(bitCount == 8 ? color(random) : color(random) << 4 | color(random)));
      } else {  // absolute, padded to an even number of bytes
        std::vector<uint8_t> pixels(run);
        for (auto& pixel : pixels) pixel = static_cast<uint8_t>(color(random));
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(run));
        const size_t start = out.size();
        AppendPixels(out, pixels, bitCount);
        // Five pixels take 5 bytes at 8 bits or 3 at 4 bits, and either gets one zero byte more.
        // Without it a decoder would read the next code from the wrong place.
        if ((out.size() - start) % 2 == 1) out.push_back(0);
      }
      x += run;
    }
    // Zero, zero ends the row; the zero, one after the loop ends the bitmap.
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

}  // namespace

std::string WriteBmpFile(const std::string& name, const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                         const std::vector<uint8_t>& bits) {
  const std::string path = (ScratchFolder() / name).string();
  // The pixels start after both headers and the colour table, at 4 bytes a colour. An empty table,
  // as for 24 bits, adds nothing.
  const DWORD offBits = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(info) + 4 * colors.size());
  const BITMAPFILEHEADER file{BFT_BITMAP, static_cast<DWORD>(offBits + bits.size()), 0, 0, offBits};
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(&file, sizeof(file), 1, out);
  std::fwrite(&info, sizeof(info), 1, out);
  std::fwrite(colors.data(), sizeof(RGBQUAD), colors.size(), out);
  std::fwrite(bits.data(), 1, bits.size(), out);
  std::fclose(out);
  return path;
}

std::string MakeRgb24File(const std::string& name, int width, int height) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and get 16.
  const DWORD rowLength = static_cast<DWORD>((width * 24 + 31) / 32 * 4);
  std::vector<uint8_t> bits(static_cast<size_t>(rowLength) * height);
  std::mt19937 random(24);
  for (auto& byte : bits) byte = static_cast<uint8_t>(random());
  const BITMAPINFOHEADER info{40, width, height, 1, 24, BI_RGB, static_cast<DWORD>(bits.size()), 2835, 2835, 0, 0};
  return WriteBmpFile(name, info, {}, bits);
}

std::string MakeIndexed8File(const std::string& name, int width, int height) {
  const DWORD rowLength = static_cast<DWORD>((width * 8 + 31) / 32 * 4);
  std::vector<uint8_t> bits(static_cast<size_t>(rowLength) * height);
  std::mt19937 random(8);
  for (auto& byte : bits) byte = static_cast<uint8_t>(random());
  const BITMAPINFOHEADER info{40, width, height, 1, 8, BI_RGB, static_cast<DWORD>(bits.size()), 2835, 2835, 256, 0};
  return WriteBmpFile(name, info, GreyRamp(256), bits);
}

std::string MakeRleFile(const std::string& name, int width, int height, int bitCount) {
  const std::vector<uint8_t> stream = RleStream(width, height, bitCount);
  // The size field holds the stream's length, which cannot be worked out from width and height. A
  // colour count of 0 stands for the full table, 16 or 256 entries, so GreyRamp has to supply that
  // many.
  const BITMAPINFOHEADER info{40,
                              width,
                              height,
                              1,
                              static_cast<WORD>(bitCount),
                              bitCount == 8 ? BI_RLE8 : BI_RLE4,
                              static_cast<DWORD>(stream.size()),
                              2835,
                              2835,
                              0,
                              0};
  return WriteBmpFile(name, info, GreyRamp(1 << bitCount), stream);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  // The buffer is sized beforehand, so a file that yields fewer bytes is reported instead of
  // returned with zeros at its end.
  if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) throw std::runtime_error("short read");
  std::fclose(in);
  return bytes;
}

}  // namespace bench
