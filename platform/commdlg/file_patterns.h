// The file type list of an open-file dialog: the pairs of a filter string, and the patterns
// that pick the files each shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace platform::commdlg {

struct FileType {
  std::string description;
  std::string patterns;  // one or more, separated by ';'
};

// The pairs of a filter: description, zero, patterns, zero, ..., ending at an empty string.
// A description without its patterns ends the list too.
std::vector<FileType> ReadFilter(LPCSTR filter);

// Whether `name` matches one of the ';'-separated `patterns`, letters compared without regard
// to case: "*" stands for any run of characters, "?" for one, and "*.*" for every name, with or
// without an extension, as users of the time knew it.
bool MatchesPatterns(std::string_view name, std::string_view patterns);

// Whether text typed as a file name is a pattern instead.
bool IsPattern(std::string_view text);

}  // namespace platform::commdlg
