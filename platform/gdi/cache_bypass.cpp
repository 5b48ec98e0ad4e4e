/*
 * Decides whether a draw is too large for the processor's last-level cache. StoresPastCache
 * compares the draw's bytes with a size that LastLevelCacheBytes finds once by walking the
 * kernel's numbered cache folders, with CacheSizeOf turning the size text into bytes. An unknown
 * size comes out as 0, and the answer is then no.
 */
#include "gdi/cache_bypass.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace platform::gdi {
namespace {

// One short line of the kernel's; with the system's calls, as a file stream would bring the
// C++ library's locales into every program that draws.
std::string ReadSetting(const std::filesystem::path& file_name) {
  const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[256];
  const ssize_t got = ::read(fd, text, sizeof(text));
  ::close(fd);
  return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
}

}  // namespace

std::size_t LastLevelCacheBytes(const std::filesystem::path& cache_folder) {
  std::size_t size = 0;
  int top_level = 0;
  for (int index = 0;; ++index) {
    const std::filesystem::path cache = cache_folder / ("index" + std::to_string(index));
    const std::string level_text = ReadSetting(cache / "level");
    int level = 0;
    // A missing folder reads as empty text, which does not parse and so ends the walk.
    if (std::from_chars(level_text.data(), level_text.data() + level_text.size(), level).ec != std::errc{}) break;
    if (level < top_level) continue;
    top_level = level;
    size = CacheSizeOf(ReadSetting(cache / "size"));
  }
  return size;
}

std::size_t CacheSizeOf(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{}) return 0;
  const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
  const std::size_t scale = unit.starts_with('K') ? 1024 : unit.starts_with('M') ? 1024 * 1024 : 1;
  // Tested by division before multiplying, so an overflowing size counts as unknown. "32768K"
  // gives 32768 * 1024 = 33554432.
  return number > SIZE_MAX / scale ? 0 : number * scale;
}

bool StoresPastCache(std::size_t bytes) {
  // Read on the first call and kept for the life of the process.
  static const std::size_t cache = LastLevelCacheBytes("/sys/devices/system/cpu/cpu0/cache");
  return cache != 0 && bytes > cache;
}

}  // namespace platform::gdi
