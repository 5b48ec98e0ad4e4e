// What the name typed into an open-file dialog stands for, and how the chosen path is
// handed back in the caller's OPENFILENAME.
#pragma once

#include <filesystem>
#include <string>

#include "win16/commdlg.h"

namespace platform::commdlg {

// `typed` (Windows-1252) as a path: "~/" is the home folder, a relative name lies in
// `folder`; "." and ".." are resolved.
std::filesystem::path ResolveTyped(const std::string& typed, const std::filesystem::path& folder);

// `path` with ".EXT" added when its name has no extension and `default_extension` (at most
// three characters of it are used) is not empty.
std::string WithDefaultExtension(const std::string& path, LPCSTR default_extension);

// Writes `path` into ofn's lpstrFile, with nFileOffset, nFileExtension and lpstrFileTitle;
// false, with nothing written, when lpstrFile cannot hold it and its terminating zero.
bool ReturnPath(const std::string& path, OPENFILENAME& ofn);

}  // namespace platform::commdlg
