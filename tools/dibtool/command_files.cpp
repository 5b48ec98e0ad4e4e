/*
 * Carries images and bytes between the commands and files, or the standard streams where the name
 * is "-". The image library opens files by name only, so a stream is passed through a file in
 * memory that has a path. Output to a regular file goes to a replacement first, and only finish
 * commits it, so a failure before that does not put it in the target's place. The system's paths
 * stay in UTF-8, while the library gets them in Windows-1252.
 */
#include "tools/dibtool/command_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "dib/dib.h"
#include "platform/replacement_file.h"
#include "platform/text_encoding.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/library_warnings.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {
namespace {

// Writes all of the bytes; gives 0 or the system's error.
int WriteAll(int fd, const uint8_t* data, std::size_t size) {
  // A write may take only part of the bytes, so the loop goes on from where it stopped; one
  // interrupted by a signal is tried again.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Copies what `from` holds from its position on to `to`; gives 0 or the system's error.
int CopyAll(int from, int to) {
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (const int error = WriteAll(to, buffer, static_cast<std::size_t>(got))) return error;
  }
}

}  // namespace

CommandFile::~CommandFile() {
  if (memory_ >= 0) ::close(memory_);
}

// Must succeed before the paths are used: `library_path_` is set only once both forms of the name
// are known to fit Windows-1252.
bool CommandFile::take_name(const std::string& name) {
  name_ = name;
  std::error_code error;
  const std::filesystem::path absolute = name.empty() ? "" : std::filesystem::absolute(name, error);
  // Where no absolute path can be made, or the name is empty, the name is used as given.
  system_path_ = error || absolute.empty() ? name : absolute.string();
  // The name as given, then the directory it lies in, which the absolute path adds.
  for (const std::string* path : {&name_, &system_path_}) {
    if (platform::Cp1252CanHold(*path)) continue;
    std::fprintf(stderr, "dibtool: Windows-1252 cannot hold the file name '%s'\n", path->c_str());
    return false;
  }
  library_path_ = platform::Utf8ToCp1252(system_path_);
  return true;
}

bool CommandFile::take_memory(const char* stream_name) {
  name_ = stream_name;
  memory_ = ::memfd_create("dibtool", MFD_CLOEXEC);
  if (memory_ < 0) {
    report(std::strerror(errno));
    return false;
  }
  // Opening this path gives the library a file position of its own, so it reads from the start
  // although CopyAll left `memory_` at the end.
  system_path_ = library_path_ = "/proc/self/fd/" + std::to_string(memory_);
  return true;
}

void CommandFile::report(const std::string& reason) const {
  std::fprintf(stderr, "dibtool: %s: %s\n", name_.c_str(), reason.c_str());
}

// A named file is not opened yet, so one that is missing shows only when it is read. Standard
// input is copied whole into memory here.
int InputFile::open(const std::string& name) {
  if (name != "-") return take_name(name) ? kExitSuccess : kExitUsage;
  if (!take_memory("standard input")) return kExitRefused;
  if (const int error = CopyAll(STDIN_FILENO, memory_)) {
    report(std::strerror(error));
    return kExitRefused;
  }
  return kExitSuccess;
}

HGLOBAL InputFile::read_dib() const {
  // The size that the file claims is checked before the library reads the image. Where no size can
  // be told, the library decides.
  if (const auto size = ClaimedImageSize(system_path_); size && !WithinMaxPixels(size->first, size->second, name_))
    return 0;
  // Clears what earlier calls left, so that a reason taken after a refusal belongs to this read.
  ForgetLibraryWarnings();
  const HGLOBAL hDIB = ReadDIB(library_path());
  if (hDIB == 0) report_refusal("refused by the image library");
  return hDIB;
}

namespace {

// The system's reason why the file cannot be read, opened as OpenFile opens it but without
// waiting for the writer of a named pipe; 0 when it can be.
int UnreadableError(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    struct stat status {};
    // A directory can be opened for reading without an error, so it has to be recognised by its
    // mode.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) error = EISDIR;
    ::close(fd);
  }
  return error;
}

}  // namespace

// The system's error comes first, then the library's reason, then `otherwise`. A stream has no
// file of the user's to test.
void InputFile::report_refusal(const std::string& otherwise) const {
  const int error = is_stream() ? 0 : UnreadableError(system_path_);
  std::string reason = TakeLibraryReason();
  if (error != 0) reason = std::strerror(error);
  report(reason.empty() ? otherwise : reason);
}

int OutputFile::open(const std::string& name) {
  if (name != "-") return take_name(name) ? kExitSuccess : kExitUsage;
  return take_memory("standard output") ? kExitSuccess : kExitRefused;
}

std::optional<OutputFile::Destination> OutputFile::destination() const {
  Destination destination;
  destination.library_path = library_path_;
  if (is_stream()) return destination;
  // Links are followed first, so that the file they lead to is replaced and not the link itself.
  const std::optional<std::filesystem::path> target = platform::FollowSymlinks(system_path_);
  if (!target) {
    report(std::strerror(errno));
    return std::nullopt;
  }
  struct stat status {};
  const bool exists = ::stat(target->c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    report(std::strerror(EISDIR));
    return std::nullopt;
  }
  if (exists && !S_ISREG(status.st_mode)) return destination;  // a device or a FIFO takes the bytes as they come
  // A file replaced keeps its mode and owner, as one written over would.
  destination.replacement = platform::ReplacementFile::Create(
      *target, exists ? std::optional<mode_t>(status.st_mode & 0777) : std::nullopt, exists ? &status : nullptr);
  if (!destination.replacement) {
    report(std::strerror(errno));
    return std::nullopt;
  }
  // The replacement's path may lie in another directory than the one take_name checked, when a
  // link leads there, so it is checked again.
  const std::string temporary = destination.replacement->temporary().string();
  if (!platform::Cp1252CanHold(temporary)) {
    report("Windows-1252 cannot hold the name of the file it links to, " + target->string());
    return std::nullopt;
  }
  destination.library_path = platform::Utf8ToCp1252(temporary);
  return destination;
}

// Commits a replacement or copies the memory file to standard output, rewinding it first, as
// CopyAll starts at the current position. For a device or a FIFO nothing is left to do.
bool OutputFile::finish(Destination& destination) const {
  int error = 0;
  if (destination.replacement)
    error = destination.replacement->commit();
  else if (is_stream())
    error = ::lseek(memory_, 0, SEEK_SET) < 0 ? errno : CopyAll(memory_, STDOUT_FILENO);
  if (error != 0) report(std::strerror(error));
  return error == 0;
}

bool OutputFile::write_dib(HGLOBAL hDIB) const {
  std::optional<Destination> destination = this->destination();
  if (!destination) return false;
  ForgetLibraryWarnings();
  // Cleared so that a value found after a failed write comes from that write; 0 then means that
  // only the library can give a reason.
  errno = 0;
  const BOOL bWritten = WriteDIB(destination->library_path.c_str(), hDIB);
  // Kept at once, because the calls below may change errno.
  const int error = errno;  // what stopped the creation or the writing, as the library left it
  if (!bWritten) {
    std::string reason = TakeLibraryReason();
    if (error != 0) reason = std::strerror(error);
    report(reason.empty() ? "not written" : reason);
    return false;
  }
  return finish(*destination);
}

bool OutputFile::write_bytes(std::span<const uint8_t> bytes) const {
  return write_pieces([bytes](const Sink& sink) { return sink(bytes); });
}

// The pieces go straight to one descriptor: standard output, the replacement's, or that of a
// device or FIFO opened here.
bool OutputFile::write_pieces(const std::function<bool(const Sink&)>& produce) const {
  std::optional<Destination> destination = this->destination();
  if (!destination) return false;
  int fd = is_stream() ? STDOUT_FILENO : -1;
  if (destination->replacement)
    fd = destination->replacement->descriptor();
  else if (!is_stream())
    fd = ::open(system_path_.c_str(), O_WRONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  const auto sink = [fd, &error](std::span<const uint8_t> piece) {
    // After the first error nothing more is written and each further call gives false, so
    // `produce` can stop early and the first error is the one reported.
    if (error == 0) error = WriteAll(fd, piece.data(), piece.size());
    return error == 0;
  };
  const bool produced = error == 0 && produce(sink);
  // Only a descriptor opened here is closed here. A failed close counts as a failed write, unless
  // an earlier error is already known.
  if (!destination->replacement && !is_stream() && fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) report(std::strerror(error));
  // A `produce` that gives up by itself gets no message here, but the replacement is not committed
  // either.
  if (!produced || error != 0) return false;
  // finish would copy the memory file, which these bytes never went through.
  if (is_stream()) return true;  // written to standard output as it is
  return !destination->replacement || finish(*destination);
}

}  // namespace dibtool
