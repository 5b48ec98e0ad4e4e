/*
 * Gives back the directory last stored with SetProgramDirectory, or, while that is empty, the
 * parent of the path behind /proc/self/exe; an unreadable link gives an empty path.
 */
#include "platform/program_directory.h"

namespace platform {
namespace {

std::filesystem::path& ChosenDirectory() {
  static std::filesystem::path directory;
  return directory;
}

}  // namespace

void SetProgramDirectory(const std::filesystem::path& directory) { ChosenDirectory() = directory; }

std::filesystem::path ProgramDirectory() {
  if (!ChosenDirectory().empty()) return ChosenDirectory();
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace platform
