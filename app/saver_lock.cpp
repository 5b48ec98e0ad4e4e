#include "app/saver_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/windows_directory.h"

namespace app {

std::filesystem::path SaverLockFile() {
  constexpr const char* kName = "quarle-saver.lock";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::filesystem::path(runtime) / kName;
  const std::filesystem::path windows = platform::WindowsDirectory();
  std::error_code ignored;  // a directory that cannot be made shows when the lock is opened
  std::filesystem::create_directories(windows, ignored);
  return windows / kName;
}

SaverLock::SaverLock(const std::filesystem::path& file) {
  // Not through a symbolic link: the file is only ever ours.
  fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::taken;
  } else {
    error_ = std::strerror(errno);
  }
}

SaverLock::~SaverLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace app
