// Where profile files without a directory lie.
#pragma once

#include <filesystem>

namespace platform {

// Set by the start-up code from --windir; empty falls back to the environment.
void SetWindowsDirectory(const std::filesystem::path& directory);
// --windir, else $QUARLE_WINDIR, else $XDG_CONFIG_HOME/quarle, else ~/.config/quarle.
std::filesystem::path WindowsDirectory();

}  // namespace platform
