/*
 * Reads a whole regular file into memory, checking its type by path before the open and by
 * descriptor after it, so the bytes and the status come from the same opened file. The read and
 * write loops carry on after interrupted calls and partial transfers.
 */
#include "kernel/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool ReadToEnd(int fd, std::string& bytes) {
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof(chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A result of zero counts as a failure too, since going round again without progress could
    // loop forever.
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

RegularFile ReadRegularFile(const std::filesystem::path& path, FileAccess access) {
  RegularFile file;
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    file.state = errno == ENOENT ? RegularFile::State::missing : RegularFile::State::refused;
    return file;
  }
  file.state = RegularFile::State::refused;
  if (!S_ISREG(before.st_mode)) return file;
  if (access == FileAccess::read_write && (before.st_mode & 0222) == 0) return file;
  const int mode = access == FileAccess::read_write ? O_RDWR : O_RDONLY;
  // O_NONBLOCK keeps this open from waiting should a FIFO have taken the path's place since
  // stat().
  const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return file;
  if (::fstat(fd, &file.status) == 0 && S_ISREG(file.status.st_mode) && ReadToEnd(fd, file.bytes))
    file.state = RegularFile::State::read;
  ::close(fd);
  // A read that fails midway has already appended chunks, so they are dropped here.
  if (file.state != RegularFile::State::read) file.bytes.clear();
  return file;
}

}  // namespace platform
