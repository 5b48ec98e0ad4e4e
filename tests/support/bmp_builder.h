// Builds BMP files byte by byte, so that a test shows exactly which field it bends.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace testing_support {

template <typename T>
void AppendBytes(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

struct BmpFile {
  BITMAPFILEHEADER file{BFT_BITMAP, 0, 0, 0, 0};
  BITMAPINFOHEADER info{40, 1, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<RGBQUAD> colors;
  std::string bits;

  // The whole file; bfOffBits is left as set (0 means "right behind the table").
  std::string bytes() const {
    std::string out;
    AppendBytes(out, file);
    AppendBytes(out, info);
    for (const RGBQUAD& color : colors) AppendBytes(out, color);
    return out + bits;
  }
};

struct CoreBmpFile {
  BITMAPFILEHEADER file{BFT_BITMAP, 0, 0, 0, 0};
  BITMAPCOREHEADER core{12, 1, 1, 1, 8};
  std::vector<RGBTRIPLE> colors;
  std::string bits;

  std::string bytes() const {
    std::string out;
    AppendBytes(out, file);
    AppendBytes(out, core);
    for (const RGBTRIPLE& color : colors) AppendBytes(out, color);
    return out + bits;
  }
};

// `count` colour entries whose blue, green and red are i, i + 1 and i + 2.
inline std::vector<RGBQUAD> CountingColors(int count) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < count; ++i)
    colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i + 1), static_cast<BYTE>(i + 2), 0});
  return colors;
}

}  // namespace testing_support
