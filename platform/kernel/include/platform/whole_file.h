// A file that the program writes for the user (a picture, a trace) appears whole or not at
// all: a regular file, or one not there yet, is written through a ReplacementFile and put
// in place once complete, keeping the mode and owner of the file it replaces. A device or
// a FIFO (/dev/full, a named pipe that someone reads) takes the bytes as they are written.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/replacement_file.h"

namespace platform {

class WholeFile {
 public:
  // Follows symlinks; a new file gets `new_mode` (nothing: 0666 less the umask). Nothing,
  // with errno set, for a directory or a file that cannot be opened for writing.
  static std::optional<WholeFile> Open(const std::filesystem::path& file, std::optional<mode_t> new_mode);

  WholeFile(WholeFile&& other) noexcept;
  WholeFile& operator=(WholeFile&&) = delete;
  WholeFile(const WholeFile&) = delete;
  ~WholeFile();  // without finish(): the file stays as it was, where it can

  int descriptor() const;
  // Puts the file in place: 0, or the system's error, after which a regular file is as it
  // was and nothing is left beside it.
  int finish();

 private:
  WholeFile(std::optional<ReplacementFile> replacement, int direct_fd)
      : replacement_(std::move(replacement)), direct_fd_(direct_fd) {}

  std::optional<ReplacementFile> replacement_;
  int direct_fd_ = -1;  // a device or a FIFO
};

// Writes all of `bytes`: 0, or the system's error (a full disk, a file too large).
int WriteAllBytes(int fd, std::span<const uint8_t> bytes);

// Writes the whole file at once through a WholeFile: 0 or the system's error.
int WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::optional<mode_t> new_mode);

}  // namespace platform
