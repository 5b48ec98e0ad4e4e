/*
 * Reads a whole script into memory under a fixed bound. ReadScriptFile judges the path by its type
 * and size first, then opens it and leaves the bytes to ReadBounded, which counts them again
 * because a pipe has no size to ask for.
 */
#include "app/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

const std::string kTooLarge = "it is larger than " + std::to_string(kMostScriptBytes >> 20) + " MiB";

// Reads to the end, or to one byte past the bound.
bool ReadBounded(int fd, std::string* text, std::string* why) {
  text->clear();
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof(chunk));
    // A signal that interrupts the read is no failure; the read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *why = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    text->append(chunk, static_cast<std::size_t>(got));
    // Exactly 16777216 bytes still pass. On a refusal `text` keeps what was read so far, so
    // callers should use it only after true.
    if (text->size() > kMostScriptBytes) {
      *why = kTooLarge;
      return false;
    }
  }
}

}  // namespace

bool ReadScriptFile(const std::filesystem::path& file, std::string* text, std::string* why) {
  // Looked at before it is opened for good: opening a pipe waits for its writer.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    *why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    *why = S_ISDIR(status.st_mode) ? "it is a directory" : "it is no regular file or pipe";
    return false;
  }
  if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > kMostScriptBytes) {
    *why = kTooLarge;
    return false;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  const bool read = ReadBounded(fd, text, why);
  ::close(fd);
  return read;
}

}  // namespace app
