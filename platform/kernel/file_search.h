// Where OpenFile finds a file that is to exist already.
#pragma once

#include <filesystem>

namespace platform {

// A name without an absolute path is looked for in the current directory, then in the
// Windows directory, then in the program's directory; the first that holds it, as a file
// and not a directory, gives the path. Where none does, and for an absolute or empty name,
// the name itself comes back, so that opening it reports why it fails.
std::filesystem::path SearchForExistingFile(const std::filesystem::path& name);

}  // namespace platform
