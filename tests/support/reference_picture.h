<<<<<<< HEAD
// The corpus's reference pictures (binary PPM), and pictures read back from BMP files, as
// red, green, blue bytes a pixel, top row first.
=======
// Reference pictures of the corpus (binary PPM) and the pixels of packed DIBs beside them.
>>>>>>> main
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

<<<<<<< HEAD
=======
#include "dib/dib.h"
>>>>>>> main
#include "tests/support/test_environment.h"

namespace testing_support {

struct Picture {
  int width = 0;
  int height = 0;
<<<<<<< HEAD
  std::string rgb;
=======
  std::string rgb;  // red, green, blue a pixel, top row first
>>>>>>> main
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
