// The corpus's reference pictures (binary PPM), and pictures read back from BMP files, as
// red, green, blue bytes a pixel, top row first.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/test_environment.h"

namespace testing_support {

struct Picture {
  int width = 0;
  int height = 0;
  std::string rgb;
};

inline Picture ReadPpm(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  Picture picture;
  int max = 0;
  int consumed = 0;
  std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &max, &consumed);
  picture.rgb = bytes.substr(static_cast<std::size_t>(consumed) + 1);
  return picture;
}

}  // namespace testing_support
