/*
 * Lists folders and finds starting points for the dialog, converting names between the file
 * system's UTF-8 and the program's Windows-1252. FilesIn and FoldersIn share one directory walk,
 * NamesIn, and differ only in the kind of entry they keep. Places and StartingFolder build on
 * these and pass candidates such as the home folder through Usable. Names given out here become
 * paths again through SystemPath.
 */
#include "commdlg/folder_listing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace platform::commdlg {
namespace {

namespace fs = std::filesystem;

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

bool ByLetters(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Where char is signed, bytes from 0x80 up are negative and would sort before the letters
    // without the casts.
    return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
  });
}

// Names of the entries of `folder` for which `keep` holds; an unreadable folder has none.
template <typename Keep>
std::vector<std::string> NamesIn(const fs::path& folder, Keep keep) {
  std::vector<std::string> names;
  std::error_code error;
  // increment(error) is used because ++ throws on failure. An error ends the walk and keeps the
  // names gathered so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Only an exact conversion will do: a name with "?" put in could not be turned back into the
    // path of this entry.
    const std::optional<std::string> name = Utf8ToCp1252Exactly(it->path().filename().string());
    if (!name || Hidden(*name)) continue;
    std::error_code kind_error;
    // status follows links, so a link counts as what it points to and a broken one is dropped. The
    // separate error variable keeps one bad entry from ending the walk.
    if (keep(fs::status(it->path(), kind_error))) names.push_back(*name);
  }
  std::sort(names.begin(), names.end(), ByLetters);
  return names;
}

fs::path Home() {
  const char* home = std::getenv("HOME");
  // A relative HOME would depend on the current directory; it gives an empty path, which Usable
  // refuses.
  return home != nullptr && *home == '/' ? fs::path(home) : fs::path();
}

std::string UserName() {
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

void AddFoldersOf(const fs::path& parent, std::vector<fs::path>& places) {
  // A parent that does not exist yields no names and so adds nothing.
  for (const std::string& name : FoldersIn(parent)) places.push_back(parent / SystemPath(name));
}

// "/home/user/" and "/home/./user" are "/home/user".
fs::path Normal(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
  return normal;
}

bool Usable(const fs::path& folder) {
  std::error_code error;
  return !folder.empty() && fs::is_directory(folder, error) && ProgramPath(folder).has_value();
}

}  // namespace

std::optional<std::string> ProgramPath(const fs::path& path) { return Utf8ToCp1252Exactly(path.string()); }

fs::path SystemPath(const std::string& program_path) { return fs::path(Cp1252ToUtf8(program_path)); }

std::vector<std::string> FilesIn(const fs::path& folder) {
  return NamesIn(folder, [](const fs::file_status& status) { return fs::is_regular_file(status); });
}

std::vector<std::string> FoldersIn(const fs::path& folder) {
  return NamesIn(folder, [](const fs::file_status& status) { return fs::is_directory(status); });
}

std::vector<fs::path> Places() {
  std::vector<fs::path> places{"/"};
  // The root is already in the list, so a home folder of "/" is not added again.
  if (const fs::path home = Home(); Usable(home) && home != "/") places.push_back(Normal(home));
  if (const std::string user = UserName(); !user.empty()) {
    AddFoldersOf(fs::path("/media") / user, places);
    AddFoldersOf(fs::path("/run/media") / user, places);
  }
  AddFoldersOf("/mnt", places);
  return places;
}

fs::path StartingFolder() {
  std::error_code error;
  // current_path fails when, for instance, the directory has been deleted; the home folder is
  // tried next.
  if (const fs::path current = fs::current_path(error); !error && Usable(current)) return Normal(current);
  if (const fs::path home = Home(); Usable(home)) return Normal(home);
  return "/";
}

}  // namespace platform::commdlg
