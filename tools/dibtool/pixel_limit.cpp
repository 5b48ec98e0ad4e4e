/*
 * Keeps one pixel limit for the whole process and reads the size a BMP file claims from its first
 * bytes. That size comes back as a width and height pair, the two numbers WithinMaxPixels takes,
 * so a caller can test it before loading an image. The limit is a plain global without a lock: set
 * it before the checks that should obey it.
 */
#include "tools/dibtool/pixel_limit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "win16/windows.h"

namespace dibtool {
namespace {

uint64_t max_pixels = kDefaultMaxPixels;

// Copies the value out because a header field may lie at an address its type is not aligned for.
template <typename T>
T FieldAt(const uint8_t* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof(value));
  return value;
}

}  // namespace

void SetMaxPixels(uint64_t pixels) { max_pixels = pixels; }
uint64_t MaxPixels() { return max_pixels; }

bool WithinMaxPixels(uint64_t width, uint64_t height, const std::string& what) {
  // Both are at most 32 bits wide: the product cannot wrap.
  if (width * height <= max_pixels) return true;
  std::fprintf(stderr, "dibtool: %s: %llu x %llu pixels are more than --max-pixels %llu\n", what.c_str(),
               static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
               static_cast<unsigned long long>(max_pixels));
  return false;
}

std::optional<std::pair<uint64_t, uint64_t>> ClaimedImageSize(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  constexpr std::size_t kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  uint8_t bytes[kHeaders];
  // pread fails on a pipe, so a pipe gives nothing and loses no bytes; a file shorter than both
  // headers gives nothing either.
  const ssize_t got = ::pread(fd, bytes, sizeof(bytes), 0);
  ::close(fd);
  if (got != static_cast<ssize_t>(sizeof(bytes)) || FieldAt<WORD>(bytes, 0) != BFT_BITMAP) return std::nullopt;
  constexpr std::size_t kInfo = sizeof(BITMAPFILEHEADER);
  // The info header starts with its own size, which tells the old core form, with 16-bit sides,
  // from the later ones.
  if (FieldAt<DWORD>(bytes, kInfo) == sizeof(BITMAPCOREHEADER)) {
    const auto width = FieldAt<int16_t>(bytes, kInfo + offsetof(BITMAPCOREHEADER, bcWidth));
    const auto height = FieldAt<int16_t>(bytes, kInfo + offsetof(BITMAPCOREHEADER, bcHeight));
    if (width < 0 || height < 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>(width, height);
  }
  const auto width = FieldAt<LONG>(bytes, kInfo + offsetof(BITMAPINFOHEADER, biWidth));
  const auto height = FieldAt<LONG>(bytes, kInfo + offsetof(BITMAPINFOHEADER, biHeight));
  if (width < 0 || height < 0) return std::nullopt;
  return std::pair<uint64_t, uint64_t>(width, height);
}

}  // namespace dibtool
