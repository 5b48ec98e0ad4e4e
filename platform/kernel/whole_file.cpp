/*
 * Replaces the whole content of a file, or writes straight to an existing target that is not a
 * regular file, such as a pipe. WholeFile::Open picks the route and fills either replacement_ or
 * direct_fd_. The caller writes to descriptor() and then calls finish(), which commits the
 * replacement or closes the descriptor and returns 0 or an error number.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

std::optional<WholeFile> WholeFile::Open(const std::filesystem::path& file, std::optional<mode_t> new_mode) {
  const std::optional<std::filesystem::path> target = FollowSymlinks(file);
  if (!target) return std::nullopt;
  struct stat status {};
  const bool exists = ::stat(target->c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return std::nullopt;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return std::nullopt;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    // Never waits for the reader of a FIFO: one that nobody reads is an error (ENXIO).
    const int fd = ::open(target->c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // then it writes as a file does
    return WholeFile(std::nullopt, fd);
  }
  // An existing file passes on its own permission bits; new_mode counts only for a new one.
  std::optional<ReplacementFile> replacement = ReplacementFile::Create(
      *target, exists ? std::optional<mode_t>(status.st_mode & 07777) : new_mode, exists ? &status : nullptr);
  if (!replacement) return std::nullopt;
  return WholeFile(std::move(replacement), -1);
}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : replacement_(std::move(other.replacement_)), direct_fd_(std::exchange(other.direct_fd_, -1)) {
  // A moved-from optional still holds a value, so it is emptied here.
  other.replacement_.reset();
}

WholeFile::~WholeFile() {
  if (direct_fd_ >= 0) ::close(direct_fd_);
}

int WholeFile::descriptor() const { return replacement_ ? replacement_->descriptor() : direct_fd_; }

int WholeFile::finish() {
  if (replacement_) {
    const int error = replacement_->commit();
    replacement_.reset();
    return error;
  }
  // The member is -1 before close runs, so the destructor won't close the same number again.
  const int error = ::close(std::exchange(direct_fd_, -1)) == 0 ? 0 : errno;
  return error;
}

// A write may take only part: with 4 of 10 bytes taken, the next starts at offset 4 with 6 left. A
// result of 0 becomes EIO, since repeating it might never end.
int WriteAllBytes(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

int WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::optional<mode_t> new_mode) {
  std::optional<WholeFile> whole = WholeFile::Open(file, new_mode);
  if (!whole) return errno;
  if (const int error = WriteAllBytes(whole->descriptor(), bytes)) return error;
  return whole->finish();
}

}  // namespace platform
