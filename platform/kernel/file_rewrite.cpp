#include "kernel/file_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "kernel/file_lock.h"
#include "kernel/regular_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long a writer waits for another one; a holder that takes longer is stuck.
constexpr std::chrono::milliseconds kLockPatience{10000};
constexpr int kMostSymlinks = 40;

// Where a chain of symlinks ends, the last one dangling or not; nothing for a loop.
std::optional<fs::path> FollowSymlinks(fs::path path) {
  for (int hop = 0; hop < kMostSymlinks; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (!S_ISLNK(status.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t ReplacementMode(const RegularFile& existing, bool owner_only) {
  const mode_t mode = existing.state == RegularFile::State::read ? existing.status.st_mode & 07777 : 0600;
  return owner_only ? mode & 07700 : mode;
}

// Only root may give a file away; anyone else's replacement is their own, which is the
// file's owner already whenever the file was theirs.
void KeepOwner(int fd, const RegularFile& existing) {
  if (existing.state != RegularFile::State::read) return;
  struct stat made {};
  if (::fstat(fd, &made) != 0) return;
  if (made.st_uid != existing.status.st_uid || made.st_gid != existing.status.st_gid)
    (void)::fchown(fd, existing.status.st_uid, existing.status.st_gid);
}

bool Replace(const fs::path& path, const std::string& text, const RegularFile& existing, bool owner_only) {
  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string temporary = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  KeepOwner(fd, existing);
  const bool written =
      ::fchmod(fd, ReplacementMode(existing, owner_only)) == 0 && WriteFully(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

}  // namespace

bool RewriteFile(const fs::path& requested, const RewriteEdit& edit) {
  std::error_code ignored;
  if (requested.has_parent_path()) fs::create_directories(requested.parent_path(), ignored);
  const std::optional<fs::path> path = FollowSymlinks(requested);
  if (!path) return false;
  const std::optional<FileLock> lock = FileLock::Acquire(*path, kLockPatience);
  if (!lock) return false;
  const RegularFile existing = ReadRegularFile(*path, FileAccess::read_write);
  if (existing.state == RegularFile::State::refused) return false;
  const Rewrite rewrite = edit(existing.bytes);
  const bool missing = existing.state == RegularFile::State::missing;
  const bool unchanged = rewrite.text == existing.bytes && (missing || ReplacementMode(existing, rewrite.owner_only) ==
                                                                           (existing.status.st_mode & 07777));
  if (unchanged) return true;
  return Replace(*path, rewrite.text, existing, rewrite.owner_only);
}

}  // namespace platform
