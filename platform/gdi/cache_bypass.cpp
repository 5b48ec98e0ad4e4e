#include "gdi/cache_bypass.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::gdi {
namespace {

std::string ReadSetting(const std::filesystem::path& file_name) {
  std::ifstream file(file_name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::size_t LastLevelCacheBytes(const std::filesystem::path& cache_folder) {
  std::size_t size = 0;
  int top_level = 0;
  for (int index = 0;; ++index) {
    const std::filesystem::path cache = cache_folder / ("index" + std::to_string(index));
    const std::string level_text = ReadSetting(cache / "level");
    int level = 0;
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
  return number > SIZE_MAX / scale ? 0 : number * scale;
}

bool StoresPastCache(std::size_t bytes) {
  static const std::size_t cache = LastLevelCacheBytes("/sys/devices/system/cpu/cpu0/cache");
  return cache != 0 && bytes > cache;
}

}  // namespace platform::gdi
