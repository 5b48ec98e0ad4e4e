#include "kernel/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace platform {
namespace {

// Opened for writing where it can be, as network file systems lock only such files; a
// lock file that another user left behind still locks when opened for reading.
int OpenLockFile(const std::filesystem::path& lock_path) {
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(lock_path.c_str(), O_RDWR | kFlags, 0600);
  if (fd < 0 && errno == EACCES) fd = ::open(lock_path.c_str(), O_RDONLY | kFlags, 0600);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool StillNamed(int fd, const std::filesystem::path& lock_path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(lock_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

std::optional<FileLock> FileLock::Acquire(const std::filesystem::path& file, std::chrono::milliseconds patience) {
  std::filesystem::path lock_path = file;
  lock_path += ".lock";
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const int fd = OpenLockFile(lock_path);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (StillNamed(fd, lock_path)) return FileLock(std::move(lock_path), fd);
      ::close(fd);  // its holder removed it; the next round makes or finds the current one
      continue;
    }
    const int error = errno;
    const bool busy = error == EWOULDBLOCK || error == EINTR;
    ::close(fd);
    errno = busy ? ETIMEDOUT : error;
    if (!busy || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

FileLock::FileLock(FileLock&& other) noexcept : lock_path_(std::move(other.lock_path_)), fd_(other.fd_) {
  other.fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  ::unlink(lock_path_.c_str());
  ::close(fd_);
}

}  // namespace platform
