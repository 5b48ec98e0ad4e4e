// What an open-file dialog keeps while it is open.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "commdlg/file_patterns.h"
#include "win16/commdlg.h"

namespace platform::commdlg {

struct OpenFileState {
  OPENFILENAME* ofn = nullptr;
  std::vector<FileType> types;
  std::string typed_patterns;  // a pattern typed into the name field, until another type is chosen
  std::filesystem::path folder;
  std::vector<std::filesystem::path> folder_entries;  // what each line of the folder list opens
  std::vector<std::filesystem::path> places;          // what each line of the drive list opens
};

}  // namespace platform::commdlg
