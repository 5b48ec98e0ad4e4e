// Editing a text file in place with nothing lost: the whole read, edit and replacement
// holds the file's exclusive lock, so concurrent writers each keep their change.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct Rewrite {
  std::string text;
  bool owner_only = false;  // the text holds a secret: only the owner may read the file
};
using RewriteEdit = std::function<Rewrite(std::string_view before)>;

// A symlink is followed to its target (a dangling one too: the target is made). A file
// that exists but cannot be read, is no regular file or may not be written is refused.
// The new text goes to a temporary file beside the target, which is renamed over it, so a
// failure at any point (a full disk, say) leaves the file as it was. The replacement keeps
// the file's owner where the writer may set it and its mode; a new file is the owner's
// alone. 0, or the error of the failure: ETIMEDOUT when another writer held the lock for
// too long, EACCES for a file that is refused, else the system's error.
int RewriteFile(const std::filesystem::path& path, const RewriteEdit& edit);

}  // namespace platform
