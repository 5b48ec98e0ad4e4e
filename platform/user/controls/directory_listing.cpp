/*
 * Splits a path pattern into a folder and a name pattern, walks the folder and returns the names
 * that pass. The path is turned into UTF-8 for the file system and the names back into
 * Windows-1252, in which they are matched. The wildcard test applies to files; subdirectories are
 * listed whatever the pattern says.
 */
#include "user/controls/directory_listing.h"

#include <filesystem>
#include <system_error>

#include "platform/text_encoding.h"

namespace platform::user::controls {
namespace {

bool MatchFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
  while (p < pattern.size()) {
    if (pattern[p] == '*') {
      // A star tries each length from nothing to the whole rest: for "a*c" and "abc" it takes "",
      // then "b", after which "c" matches.
      for (std::size_t rest = n; rest <= name.size(); ++rest)
        if (MatchFrom(name, rest, pattern, p + 1)) return true;
      return false;
    }
    if (n >= name.size() || (pattern[p] != '?' && FoldCase(pattern[p]) != FoldCase(name[n]))) return false;
    ++n;
    ++p;
  }
  return n == name.size();
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // "*.*" is every name, with or without an extension, as it was on DOS.
  if (pattern == "*.*") return true;
  return MatchFrom(name, 0, pattern, 0);
}

std::vector<std::string> ListDirectory(const std::string& pattern, UINT attributes) {
  const std::string utf8 = Cp1252ToUtf8(pattern);
  const std::size_t split = utf8.find_last_of("\\/");
  // Without a separator the current directory is meant; one at index 0 is the root, which substr
  // would turn into an empty path.
  const std::string folder = split == std::string::npos ? "." : (split == 0 ? "/" : utf8.substr(0, split));
  const std::string wanted = Utf8ToCp1252(split == std::string::npos ? utf8 : utf8.substr(split + 1));
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return names;
  const bool directories = (attributes & DDL_DIRECTORY) != 0;
  // DDL_EXCLUSIVE drops the files when DDL_DIRECTORY is set too; alone it changes nothing.
  const bool files = !(attributes & DDL_EXCLUSIVE) || !directories;
  if (directories && std::filesystem::absolute(folder, error) != std::filesystem::path("/")) names.push_back("[..]");
  for (const auto& entry : entries) {
    const std::string utf8_name = entry.path().filename().string();
    if (!Cp1252CanHold(utf8_name) || utf8_name.empty() || utf8_name[0] == '.') continue;
    const std::string name = Utf8ToCp1252(utf8_name);
    const bool is_directory = entry.is_directory(error);
    if (is_directory && directories) names.push_back("[" + name + "]");
    if (!is_directory && files && MatchesPattern(name, wanted)) names.push_back(name);
  }
  return names;
}

}  // namespace platform::user::controls
