// Reading a file that must be a regular file, without ever blocking in open(): a FIFO, a
// device or a directory is refused before it is opened, and once more after, in case it
// was swapped in between.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace platform {

struct RegularFile {
  enum class State { missing, refused, read };
  State state = State::missing;
  std::string bytes;
  struct stat status {};  // valid when read
};

enum class FileAccess { read, read_write };

// Follows symlinks. With read_write the file must also be one that the caller may write:
// open for writing by the system's rules, and with a write permission bit set at all, so
// that a read-only file is refused even to root.
RegularFile ReadRegularFile(const std::filesystem::path& path, FileAccess access);

// Reads until the end; false on any error.
bool ReadToEnd(int fd, std::string& bytes);
// Writes all of `bytes`; false on any error, a full disk included.
bool WriteFully(int fd, std::string_view bytes);

}  // namespace platform
