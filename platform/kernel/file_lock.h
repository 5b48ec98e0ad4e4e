// An exclusive lock that writers of one file take through a lock file beside it (the
// file's name with ".lock"), so that a file replaced by rename stays locked: the lock is on
// the lock file, never on the inode that the rename swaps out. The lock file is removed
// while the lock is still held; a taker checks that the file it locked is still the one
// of that name, so nobody ends up holding a removed file's lock.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace platform {

class FileLock {
 public:
  // Waits at most `patience` for other holders; nothing if the lock cannot be had (a
  // directory where no lock file may be made, or a holder that does not let go: errno
  // ETIMEDOUT).
  static std::optional<FileLock> Acquire(const std::filesystem::path& file, std::chrono::milliseconds patience);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  ~FileLock();

 private:
  FileLock(std::filesystem::path lock_path, int fd) : lock_path_(std::move(lock_path)), fd_(fd) {}

  std::filesystem::path lock_path_;
  int fd_ = -1;
};

}  // namespace platform
