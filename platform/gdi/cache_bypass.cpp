#include "gdi/cache_bypass.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::gdi {
namespace {

std::string CacheSetting(int index, const char* name) {
  std::ifstream file("/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The size of the cache of the highest level that the kernel lists for the first processor.
std::size_t LastLevelCacheBytes() {
  std::size_t size = 0;
  int top_level = 0;
  for (int index = 0; index < 16; ++index) {
    const std::string level_text = CacheSetting(index, "level");
    int level = 0;
    if (std::from_chars(level_text.data(), level_text.data() + level_text.size(), level).ec != std::errc{}) break;
    if (level < top_level) continue;
    top_level = level;
    size = CacheSizeOf(CacheSetting(index, "size"));
  }
  return size;
}

}  // namespace

std::size_t CacheSizeOf(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{}) return 0;
  const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
  const std::size_t scale = unit.starts_with('K') ? 1024 : unit.starts_with('M') ? 1024 * 1024 : 1;
  return number > SIZE_MAX / scale ? 0 : number * scale;
}

bool StoresPastCache(std::size_t bytes) {
  static const std::size_t threshold = LastLevelCacheBytes();
  return threshold != 0 && bytes > threshold;
}

}  // namespace platform::gdi
