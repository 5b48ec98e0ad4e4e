// What the fuzz targets share: a host that answers every box without keeping it, files that
// live in memory or in a private directory removed at exit, and the checks that end a run
// with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "win16/windows.h"

namespace fuzzing {

// Installs the quiet host once; checks that no global block outlives an input.
void BeginInput();
void EndInput();

// Aborts with "WHAT does not hold" unless `holds`.
void Check(bool holds, const char* what);

// A global block holding exactly `data`, so that any read past it is seen.
HGLOBAL MakeBlock(const uint8_t* data, size_t size);

// Aborts unless `hDIB` is an uncompressed packed DIB of the size given whose block holds its
// header, colour table and bits, and which is left unlocked.
void CheckUncompressedDIB(HGLOBAL hDIB, WORD nWidth, WORD nHeight);

// A file in memory only (nothing on disk, whatever ends the process), opened by a path of
// /proc/self/fd that the library's OpenFile takes.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& path() const { return path_; }
  void assign(const uint8_t* data, size_t size);
  std::vector<uint8_t> bytes() const;

 private:
  int fd_ = -1;
  std::string path_;
};

// Writes `data` to this process's scratch file, a memory file, and gives its name.
const std::string& WriteScratchFile(const uint8_t* data, size_t size);

// A directory of this process's own under the system's temporary directory, made on the
// first call and removed with all it holds when the process exits.
const std::filesystem::path& PrivateDirectory();

// The input as a command line: arguments separated by zero bytes (an empty input is none).
std::vector<std::string> SplitArguments(std::string_view input);

}  // namespace fuzzing
