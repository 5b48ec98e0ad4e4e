// The files named on dibtool's command line, as the library opens them. The library takes
// Windows-1252 names: a name that Windows-1252 cannot hold is refused rather than opened
// under another name. "-" is standard input or output, held in a memory file that the
// library opens by a path of its own. A file that cannot be read or written is named on
// a line of its own, with the system's reason, after the library's warnings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/replacement_file.h"
#include "win16/windows.h"

namespace dibtool {

class CommandFile {
 public:
  CommandFile() = default;
  CommandFile(const CommandFile&) = delete;
  CommandFile& operator=(const CommandFile&) = delete;
  ~CommandFile();

  // The path to give the library, in Windows-1252.
  const char* library_path() const { return library_path_.c_str(); }
  // The file as messages name it.
  const std::string& name() const { return name_; }
  bool is_stream() const { return memory_ >= 0; }
  // "dibtool: NAME: REASON" on standard error.
  void report(const std::string& reason) const;

 protected:
  // Takes the name from the command line; false, after saying so, if the library cannot
  // be given it. A relative name is made absolute: OpenFile would look for it in other
  // directories too.
  bool take_name(const std::string& name);
  // Gives the library a new memory file in place of the name; false after saying why.
  bool take_memory(const char* stream_name);

  std::string name_;
  std::string system_path_;  // UTF-8
  std::string library_path_;
  int memory_ = -1;
};

class InputFile : public CommandFile {
 public:
  // Gives kExitSuccess, or the exit status after saying why the file cannot be used.
  int open(const std::string& name);
  // ReadDIB of the file; 0 after the line that says why it could not be read. An image
  // of more pixels than --max-pixels is refused before the library reads it.
  HGLOBAL read_dib() const;
  // Why the library refused the file: the system's reason when it cannot be read at all,
  // else the library's own, else `otherwise`; the line that says so names the file.
  void report_refusal(const std::string& otherwise) const;
};

// An output named by the command line is written whole or not at all: the bytes go to a
// temporary file beside it, renamed over it once complete and flushed, so that a full disk
// or a failure half-way leaves an existing file as it was. A device or a FIFO (/dev/null,
// a named pipe) and standard output take the bytes as they are written.
class OutputFile : public CommandFile {
 public:
  // Gives kExitSuccess, or the exit status after saying why the file cannot be used.
  int open(const std::string& name);
  // WriteDIB of the block to the file; false after saying why it could not be written.
  bool write_dib(HGLOBAL hDIB) const;
  // Writes the bytes to the file itself, without the library; false after saying why.
  bool write_bytes(std::span<const uint8_t> bytes) const;
  // Writes what `produce` hands its sink, piece by piece, as write_bytes writes one piece;
  // false after saying why. A `produce` that fails for a reason of its own says why itself.
  using Sink = std::function<bool(std::span<const uint8_t>)>;
  bool write_pieces(const std::function<bool(const Sink&)>& produce) const;

 private:
  struct Destination {
    std::optional<platform::ReplacementFile> replacement;  // none: written where the name says
    std::string library_path;                              // where the library writes
  };
  // Where this write goes; nothing after saying why it cannot go anywhere.
  std::optional<Destination> destination() const;
  // Puts what was written in place; false after saying why it could not be.
  bool finish(Destination& destination) const;
};

}  // namespace dibtool
