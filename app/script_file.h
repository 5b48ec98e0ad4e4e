// Reading the input script of a headless run (--script): a regular file of at most
// kMostScriptBytes, or a pipe that ends within as many. Anything else (a device such as
// /dev/zero, a directory) is refused before a byte is read, and a longer one once it
// passes the bound, so no script can take the memory or the time of the run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

constexpr std::size_t kMostScriptBytes = std::size_t{16} << 20;

// The script's bytes; false, with `why` set, when it cannot be read or is refused.
bool ReadScriptFile(const std::filesystem::path& file, std::string* text, std::string* why);

}  // namespace app
