// The picture of a module's icon resource, for the window that shows the program.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/windows.h"

namespace app {

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first; see-through pixels have alpha 0
};

// The largest image of icon group `id` of `instance`; none if it is missing or not an
// uncompressed image of at most 8 bits a pixel.
std::optional<IconPixels> LoadIconPixels(HINSTANCE instance, WORD id);

}  // namespace app
