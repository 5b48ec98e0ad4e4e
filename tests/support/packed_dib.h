// Packed DIBs made and read back by tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dib/dib.h"
#include "platform/memory_diagnostics.h"

namespace testing_support {

// A packed DIB block holding `info`, `colors` and `bits` one after the other.
inline HGLOBAL MakePackedDIB(const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                             const std::string& bits) {
  const DWORD size = static_cast<DWORD>(sizeof(info) + 4 * colors.size() + bits.size());
  const HGLOBAL hDIB = GlobalAlloc(GHND, size);
  auto* bytes = static_cast<char*>(GlobalLock(hDIB));
  std::memcpy(bytes, &info, sizeof(info));
  if (!colors.empty()) std::memcpy(bytes + sizeof(info), colors.data(), 4 * colors.size());
  if (!bits.empty()) std::memcpy(bytes + sizeof(info) + 4 * colors.size(), bits.data(), bits.size());
  GlobalUnlock(hDIB);
  return hDIB;
}

// A packed DIB that an operation returned, read out once and freed at the end of the test.
struct LoadedDib {
  HGLOBAL handle = 0;
  BITMAPINFOHEADER header{};
  std::string block;  // the whole block as GlobalSize reports it

  explicit LoadedDib(HGLOBAL hDIB) : handle(hDIB) {
    if (hDIB == 0) return;
    const auto* bytes = static_cast<const char*>(GlobalLock(hDIB));
    std::memcpy(&header, bytes, sizeof(header));
    block.assign(bytes, GlobalSize(hDIB));
    GlobalUnlock(hDIB);
  }
  ~LoadedDib() {
    if (handle) GlobalFree(handle);
  }
  LoadedDib(const LoadedDib&) = delete;
  LoadedDib& operator=(const LoadedDib&) = delete;

  const RGBQUAD* colors() const { return reinterpret_cast<const RGBQUAD*>(block.data() + 40); }
  // The pixel bits, behind the colour table that the header counts.
  std::string bits() const { return block.substr(40 + 4 * GetColorsInPalette(&header), header.biSizeImage); }
};

// The header that the library writes for every packed DIB it makes, field by field.
inline void ExpectNewDIBHeader(const BITMAPINFOHEADER& bi, LONG width, LONG height, WORD bitCount, DWORD sizeImage,
                               DWORD clrUsed) {
  EXPECT_EQ(bi.biSize, 40u);
  EXPECT_EQ(bi.biWidth, width);
  EXPECT_EQ(bi.biHeight, height);
  EXPECT_EQ(bi.biPlanes, 1);
  EXPECT_EQ(bi.biBitCount, bitCount);
  EXPECT_EQ(bi.biCompression, BI_RGB);
  EXPECT_EQ(bi.biSizeImage, sizeImage);
  EXPECT_EQ(bi.biXPelsPerMeter, 2953);
  EXPECT_EQ(bi.biYPelsPerMeter, 2953);
  EXPECT_EQ(bi.biClrUsed, clrUsed);
  EXPECT_EQ(bi.biClrImportant, 0u);
}

// `operation` (CropDIB, RLEtoDIB, ...) on a packed DIB made of the parts, whose block it must
// leave unlocked, as are the results; the source is freed again.
template <typename Operation>
std::unique_ptr<LoadedDib> RunOnPackedDIB(const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                                          const std::string& bits, Operation operation) {
  const HGLOBAL hDIB = MakePackedDIB(info, colors, bits);
  auto result = std::make_unique<LoadedDib>(operation(hDIB));
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(platform::GlobalLockCount(result->handle), 0);
  GlobalFree(hDIB);
  return result;
}

// "12 0a ff" as bytes; every byte is written with its two digits.
inline std::string HexBytes(const std::string& hex) {
  std::string bytes;
  std::istringstream tokens(hex);
  for (std::string token; tokens >> token;) {
    if (token.size() != 2) throw std::invalid_argument("not a hex byte: " + token);
    bytes.push_back(static_cast<char>(std::stoi(token, nullptr, 16)));
  }
  return bytes;
}

}  // namespace testing_support
