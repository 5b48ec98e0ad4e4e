// How large an image dibtool takes on (--max-pixels): a file of a few bytes can claim an
// image of billions of pixels, which the library would allocate and write in full. Sizes
// are checked before anything is allocated for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dibtool {

constexpr uint64_t kDefaultMaxPixels = 256'000'000;

void SetMaxPixels(uint64_t pixels);
uint64_t MaxPixels();

// True when a width x height image stays within --max-pixels; else false, after a line on
// standard error that names `what` and its size.
bool WithinMaxPixels(uint64_t width, uint64_t height, const std::string& what);

// The width and height that a BMP file's header claims, read from the file as it lies,
// without the library; nothing when the header is no BMP header the library could take.
std::optional<std::pair<uint64_t, uint64_t>> ClaimedImageSize(const std::string& path);

}  // namespace dibtool
