// PNG files of a picture of the screen: 8-bit RGB, compressed with zlib.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host {

std::vector<uint8_t> EncodePng(const SurfaceView& screen);

}  // namespace host
