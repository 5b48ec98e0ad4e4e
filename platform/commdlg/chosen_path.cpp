/*
 * Turns typed text into a normalized path, completes a name with an extension, and writes the
 * result into the caller's record. ResolveTyped yields a file system path, while the other two
 * work on program strings, whose byte positions become the offsets in OPENFILENAME. None of them
 * looks at the disk.
 */
#include "commdlg/chosen_path.h"

#include <cstdlib>
#include <cstring>

#include "commdlg/folder_listing.h"

namespace platform::commdlg {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kExtensionLength = 3;

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? fs::path(home) : fs::path("/");
}

std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

fs::path ResolveTyped(const std::string& typed, const fs::path& folder) {
  fs::path path;
  if (typed == "~" || typed.rfind("~/", 0) == 0) {
    path = HomeFolder() / SystemPath(typed.size() > 2 ? typed.substr(2) : "");
  } else {
    path = folder / SystemPath(typed);  // an absolute name replaces the folder
  }
  fs::path normal = path.lexically_normal();
  // lexically_normal keeps a trailing slash, so "/home/user/" loses it here; the root has no
  // relative part and stays.
  if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
  return normal;
}

std::string WithDefaultExtension(const std::string& path, LPCSTR default_extension) {
  if (default_extension == nullptr || *default_extension == '\0') return path;
  // The search starts at the name, so the dot in "/a.b/file" does not count, while "file." counts
  // as having an extension.
  if (path.find('.', NameStart(path)) != std::string::npos) return path;
  return path + "." + std::string(default_extension, strnlen(default_extension, kExtensionLength));
}

bool ReturnPath(const std::string& path, OPENFILENAME& ofn) {
  if (ofn.lpstrFile == nullptr || path.size() + 1 > ofn.nMaxFile) return false;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  const std::size_t name = NameStart(path);
  const std::size_t dot = path.rfind('.');
  ofn.nFileOffset = static_cast<UINT>(name);
  // "/a/b.txt" gives offsets 3 and 5; without an extension the offset is that of the terminating
  // zero.
  ofn.nFileExtension = static_cast<UINT>(dot != std::string::npos && dot >= name ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    const std::string title = path.substr(name, ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  return true;
}

}  // namespace platform::commdlg
