/*
 * Applies a caller's edit to a file's current bytes and swaps in the result. RewriteFile resolves
 * the path, locks it, reads, runs the edit and, if text or mode would change, hands over to
 * Replace.
 */
#include "kernel/file_rewrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "kernel/file_lock.h"
#include "kernel/regular_file.h"
#include "platform/replacement_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long a writer waits for another one; a holder that takes longer is stuck.
constexpr std::chrono::milliseconds kLockPatience{10000};

mode_t ReplacementMode(const RegularFile& existing, bool owner_only) {
  const mode_t mode = existing.state == RegularFile::State::read ? existing.status.st_mode & 07777 : 0600;
  // Drops group and other bits but keeps the owner's and the special ones: 0644 becomes 0600.
  return owner_only ? mode & 07700 : mode;
}

int Replace(const fs::path& path, const std::string& text, const RegularFile& existing, bool owner_only) {
  const bool exists = existing.state == RegularFile::State::read;
  std::optional<ReplacementFile> replacement =
      ReplacementFile::Create(path, ReplacementMode(existing, owner_only), exists ? &existing.status : nullptr);
  if (!replacement) return errno;
  // Cleared so that a failed write which sets no errno reports EIO, not a stale error.
  errno = 0;
  if (!WriteFully(replacement->descriptor(), text)) return errno != 0 ? errno : EIO;
  return replacement->commit();
}

}  // namespace

int RewriteFile(const fs::path& requested, const RewriteEdit& edit) {
  std::error_code ignored;
  if (requested.has_parent_path()) fs::create_directories(requested.parent_path(), ignored);
  // Locking the resolved target makes writers arriving through different links contend for one
  // lock, and the rename spares the link itself.
  const std::optional<fs::path> path = FollowSymlinks(requested);
  if (!path) return errno;
  const std::optional<FileLock> lock = FileLock::Acquire(*path, kLockPatience);
  if (!lock) return errno;
  const RegularFile existing = ReadRegularFile(*path, FileAccess::read_write);
  if (existing.state == RegularFile::State::refused) return EACCES;
  const Rewrite rewrite = edit(existing.bytes);
  const bool missing = existing.state == RegularFile::State::missing;
  // Equal text still leads to a replacement when owner_only tightens the mode; a missing file with
  // equal text is not created.
  const bool unchanged = rewrite.text == existing.bytes && (missing || ReplacementMode(existing, rewrite.owner_only) ==
                                                                           (existing.status.st_mode & 07777));
  if (unchanged) return 0;
  return Replace(*path, rewrite.text, existing, rewrite.owner_only);
}

}  // namespace platform
