// Reference pictures of the corpus (binary PPM) and the pixels of packed DIBs beside them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "dib/dib.h"
#include "tests/support/test_environment.h"

namespace testing_support {

struct Picture {
  int width = 0;
  int height = 0;
  std::string rgb;  // red, green, blue a pixel, top row first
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
