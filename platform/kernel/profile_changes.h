// The writes of profile files that an action keeps, and the parsed text of the file read
// last, so that reading many keys of a large file parses it once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ini_document.h"

namespace platform {

// One write: a key set (value) or removed (no value), or with no key the section removed.
struct ProfileEdit {
  std::string section;
  std::optional<std::string> key;
  std::optional<std::string> value;
};

void ApplyEdit(IniDocument& document, const ProfileEdit& edit);

// The file as reading finds it, with the kept writes for it applied. A file that cannot be
// read, or is no regular file, reads as empty.
const IniDocument& ReadProfile(const std::filesystem::path& file);

// Whether writes are kept now (an action lasts).
bool KeepingProfileWrites();
// Keeps a write of the file, or notes a write refused for an entry it cannot hold.
void KeepEdit(const std::filesystem::path& file, ProfileEdit edit);
void KeepRefusal(const std::filesystem::path& file);

// Writes the edits as one locked replacement: 0 or the error (RewriteFile's).
int WriteEdits(const std::filesystem::path& file, const std::vector<ProfileEdit>& edits);
// Writes what is kept for the file: 0, the error, or EINVAL when a write was refused.
int WriteKeptEdits(const std::filesystem::path& file);

}  // namespace platform
