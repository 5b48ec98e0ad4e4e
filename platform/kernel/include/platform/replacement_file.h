// A file that appears whole or not at all: its new bytes go to a temporary file beside it,
// which is flushed and renamed over it once complete. Until then, and after any failure,
// the file stays as it was, and no fragment is left beside it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace platform {

// Where a chain of symlinks ends, the last one dangling or not; nothing for a loop.
std::optional<std::filesystem::path> FollowSymlinks(std::filesystem::path path);

// From now on SIGINT, SIGTERM and SIGHUP (unless ignored) remove the temporary files being
// written before they end the program as they would have.
void RemoveTemporariesOnEndSignals();

class ReplacementFile {
 public:
  // A new temporary file beside `target`, whose symlinks the caller has followed, made
  // with O_EXCL. Its mode is `mode`, or without one what a new file gets (0666 less the
  // umask); `owner`, when given, is the owner and group it is given where the writer may
  // (root). It is never readable by more than its final mode lets read, not even while it
  // is made: it is opened with that mode, or with the owner's part of it until it has been
  // given away. Nothing, with errno set, when it cannot be made.
  static std::optional<ReplacementFile> Create(const std::filesystem::path& target, std::optional<mode_t> mode,
                                               const struct stat* owner);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ~ReplacementFile();  // removes the temporary file unless it was committed

  const std::filesystem::path& temporary() const { return temporary_; }
  int descriptor() const { return fd_; }

  // Flushes the temporary file to the disk and renames it over the target: 0, or the
  // system's error, after which the target is as it was and the temporary file is gone.
  int commit();

 private:
  ReplacementFile(std::filesystem::path target, std::filesystem::path temporary, int fd);
  void abandon();
  void take_from(ReplacementFile& other);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int pending_slot_ = -1;  // where an end signal finds the temporary file
};

}  // namespace platform
