// The directory of the running program, the last place where OpenFile looks for a file.
#pragma once

#include <filesystem>

namespace platform {

// The directory that holds the running executable; empty when the system cannot tell.
std::filesystem::path ProgramDirectory();
// For tests: a directory that stands for the program's; empty returns to the real one.
void SetProgramDirectory(const std::filesystem::path& directory);

}  // namespace platform
