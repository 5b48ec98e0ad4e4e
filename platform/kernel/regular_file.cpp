/*
 * Moves whole files through descriptors, carrying on after short transfers and interrupted calls.
 * ReadRegularFile checks the path, opens it, checks the descriptor again and lets ReadToEnd fill
 * the bytes. Its state starts as `missing`, turns to `refused` once the path exists, and becomes
 * `read` only after the last byte.
 */
#include "kernel/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

// Reads into the string's own room as far as it goes (a caller reserves what it expects).
bool ReadToEnd(int fd, std::string& bytes) {
  constexpr std::size_t kLeast = 8192;
  for (;;) {
    const std::size_t filled = bytes.size();
    // With 20001 bytes reserved, a 20000-byte file arrives in one read; the next round returns 0
    // and ends the loop.
    bytes.resize(std::max(bytes.capacity(), filled + kLeast));
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    bytes.resize(filled + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
  }
}

bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 counts as failure, since repeating it could loop forever.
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
  // O_NONBLOCK keeps open() from waiting should a FIFO have taken the path since stat().
  const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return file;
  const bool regular = ::fstat(fd, &file.status) == 0 && S_ISREG(file.status.st_mode);
  if (regular) file.bytes.reserve(static_cast<std::size_t>(file.status.st_size) + 1);  // one read to the end
  if (regular && ReadToEnd(fd, file.bytes)) file.state = RegularFile::State::read;
  ::close(fd);
  // A read that failed midway must not pass for the file's content.
  if (file.state != RegularFile::State::read) file.bytes.clear();
  return file;
}

}  // namespace platform
