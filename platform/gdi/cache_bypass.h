// Large draws store past the caches, as the C library's memcpy does for large copies: a draw
// that writes more than the last-level cache holds would only push out what it keeps, its own
// first rows among them, and each ordinary store first reads the line it writes. A draw that
// fits stays in the cache, where the next draw or the copy to the display finds it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform::gdi {

// Whether a draw that writes `bytes` should store past the caches: more than the last-level
// cache of this machine holds. Never where the cache's size is unknown.
bool StoresPastCache(std::size_t bytes);

// The size of the highest-level cache listed in `cache_folder`, laid out as the kernel's
// /sys/devices/system/cpu/cpu0/cache; 0 where it lists none.
std::size_t LastLevelCacheBytes(const std::filesystem::path& cache_folder);
// A cache's size as the kernel states it ("32768K"); 0 when the text says none.
std::size_t CacheSizeOf(std::string_view text);

}  // namespace platform::gdi
