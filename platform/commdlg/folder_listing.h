// What an open-file dialog lists of the file system, with every name in Windows-1252: names
// that it cannot hold, and hidden ones, are left out, since no path of the program could
// reach them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::commdlg {

// A path of the file system as the program writes it (Windows-1252), and back.
std::optional<std::string> ProgramPath(const std::filesystem::path& path);
std::filesystem::path SystemPath(const std::string& program_path);

// The files of `folder` (regular files, and links to them), by their names.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);
// The folders of `folder`, by their names, in the order of the letters regardless of case.
std::vector<std::string> FoldersIn(const std::filesystem::path& folder);

// The "drives" of a Linux system: the root, the home folder, and the media mounted for the
// user or by hand (/media/USER/*, /run/media/USER/*, /mnt/*), those that exist.
std::vector<std::filesystem::path> Places();

// The folder the dialog opens in when the caller names none: the current directory, else
// the home folder, else the root.
std::filesystem::path StartingFolder();

}  // namespace platform::commdlg
