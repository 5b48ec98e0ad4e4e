// Values that stand in for keys of a profile file for the length of one run: what the
// command line sets is read in place of the file's value, and the file is never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// From now on, reading `key` of `section` in the profile file `file_name` (names as the
// program passes them, Windows-1252, compared without regard to case) gives `value`.
void OverrideProfileValue(std::string_view file_name, std::string_view section, std::string_view key,
                          std::string value);
std::optional<std::string> OverriddenProfileValue(std::string_view file_name, std::string_view section,
                                                  std::string_view key);
void ClearProfileOverrides();

}  // namespace platform
