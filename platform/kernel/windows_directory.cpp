/*
 * Chooses the Windows directory: a path set by SetWindowsDirectory wins, then the environment
 * variables in turn, and last a path relative to the current directory. GetWindowsDirectory hands
 * out the same choice in Windows-1252.
 */
#include "platform/windows_directory.h"

#include <cstdlib>
#include <cstring>

#include "platform/text_encoding.h"
#include "win16/kernel.h"

namespace platform {
namespace {

std::filesystem::path& ChosenDirectory() {
  static std::filesystem::path directory;
  return directory;
}

// A variable that is set but empty counts as unset, so the search moves on.
const char* NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

void SetWindowsDirectory(const std::filesystem::path& directory) { ChosenDirectory() = directory; }

std::filesystem::path WindowsDirectory() {
  if (!ChosenDirectory().empty()) return ChosenDirectory();
  if (const char* dir = NonEmptyEnvironment("QUARLE_WINDIR")) return dir;
  if (const char* config = NonEmptyEnvironment("XDG_CONFIG_HOME")) return std::filesystem::path(config) / "quarle";
  if (const char* home = NonEmptyEnvironment("HOME")) return std::filesystem::path(home) / ".config" / "quarle";
  return std::filesystem::path(".config") / "quarle";
}

}  // namespace platform

UINT GetWindowsDirectory(LPSTR buffer, UINT bufferSize) {
  const std::string path = platform::Utf8ToCp1252(platform::WindowsDirectory().string());
  // The size needed includes the terminator, the length returned on success does not: a path of 10
  // bytes needs a buffer of 11, and a smaller one stays untouched and gets 11 back.
  if (buffer == nullptr || bufferSize <= path.size()) return static_cast<UINT>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<UINT>(path.size());
}
