// Reading a RIFF WAVE image in memory: the PCM format and where its samples lie.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/host.h"

namespace platform::mmsystem {

// The samples of a PCM WAVE image of at most `image.size()` bytes (a shorter RIFF length
// in the image stops the reading there); nothing for a malformed or unsupported image.
// Chunks other than "fmt " and "data" are skipped.
std::optional<host::Sound> ReadWaveImage(std::span<const uint8_t> image);

// The length that the RIFF header at `image` (8 bytes at least) gives, the header included.
uint64_t RiffImageSize(const uint8_t* image);

}  // namespace platform::mmsystem
