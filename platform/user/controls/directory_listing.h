// What LB_DIR lists: the files of a directory that match a pattern, and its subdirectories.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace platform::user::controls {

// `pattern` is a path whose last part may hold "*" and "?", matched without regard to case;
// DDL_DIRECTORY adds the subdirectories as "[name]" (with "[..]" above all but the root),
// DDL_EXCLUSIVE leaves the files out. Names come in Windows-1252; those it cannot hold are
// left out. Nothing for a directory that cannot be read.
std::vector<std::string> ListDirectory(const std::string& pattern, UINT attributes);

// Whether `name` matches the wildcard pattern, without regard to case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace platform::user::controls
