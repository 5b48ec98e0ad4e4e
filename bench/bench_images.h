// Large images that the benchmarks make for themselves, as BMP files in a scratch folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace bench {

// A BMP file of `info`, `colors` and `bits`; gives its path.
std::string WriteBmpFile(const std::string& name, const BITMAPINFOHEADER& info, const std::vector<RGBQUAD>& colors,
                         const std::vector<uint8_t>& bits);

// A 24-bit image of pseudo-random pixels.
std::string MakeRgb24File(const std::string& name, int width, int height);

// An 8-bit BI_RGB file of random indices into a grey ramp of 256 entries.
std::string MakeIndexed8File(const std::string& name, int width, int height);

// A BI_RLE8 or BI_RLE4 image (bitCount 8 or 4) whose rows mix encoded runs and absolute
// runs of pseudo-random lengths and colours, each row closed by an end of line.
std::string MakeRleFile(const std::string& name, int width, int height, int bitCount);

// The whole file in memory.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

}  // namespace bench
