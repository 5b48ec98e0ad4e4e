/*
 * Turns a relative name into the first candidate path that holds a file, probing the disk without
 * opening anything.
 */
#include "kernel/file_search.h"

#include <array>

#include "platform/program_directory.h"
#include "platform/windows_directory.h"

namespace platform {
namespace {

// A status error counts as not held, so the search moves on instead of throwing.
bool HoldsFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::filesystem::path SearchForExistingFile(const std::filesystem::path& name) {
  if (name.empty() || name.is_absolute() || HoldsFile(name)) return name;
  const std::array<std::filesystem::path, 2> directories{WindowsDirectory(), ProgramDirectory()};
  // An empty directory is skipped, as joining it would only give the relative name already tried.
  for (const std::filesystem::path& directory : directories)
    if (!directory.empty() && HoldsFile(directory / name)) return directory / name;
  return name;
}

}  // namespace platform
