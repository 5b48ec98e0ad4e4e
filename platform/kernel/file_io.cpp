// Files behind 16-bit handles: OpenFile and the _l* / _h* calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/file_search.h"
#include "kernel/handle_table.h"
#include "platform/text_encoding.h"
#include "win16/kernel.h"

namespace platform {
namespace {

struct OpenedFile {
  int descriptor = -1;
};

HandleTable<OpenedFile>& Files() {
  static HandleTable<OpenedFile> files;
  return files;
}

int DescriptorOf(HFILE file) {
  if (file <= 0) return -1;
  const OpenedFile* opened = Files().find(static_cast<uint16_t>(file));
  return opened ? opened->descriptor : -1;
}

// A file to be opened, not created, may be a FIFO or a device, whose open() could wait
// for a writer or a carrier: it is opened without waiting, and kept only if it is a
// regular file (OpenExisting).
int OpenFlags(UINT style) {
  int flags = (style & OF_READWRITE) ? O_RDWR : (style & OF_WRITE) ? O_WRONLY : O_RDONLY;
  if (style & OF_CREATE) return flags | O_CREAT | O_TRUNC | (flags == O_RDONLY ? O_RDWR : 0) | O_CLOEXEC;
  return flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
}

// Only regular files are opened: a FIFO, a device or a directory would block a reader, feed
// it without end or read as nothing. Tested before the open, so that no device is opened
// at all, and after it, in case another file was put in its place between the two.
int OpenExisting(const std::string& path, int flags) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return -1;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// The DOS error codes that OpenFile reports in nErrCode.
UINT DosErrorOf(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    default: return 31;
  }
}

void FillInfo(OFSTRUCT* info, const std::string& utf8_path, UINT error) {
  if (info == nullptr) return;
  std::memset(info, 0, sizeof(*info));
  info->cBytes = sizeof(OFSTRUCT);
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::error_code ignored;
  const auto absolute = std::filesystem::absolute(utf8_path, ignored).string();
  const std::string path = Utf8ToCp1252(absolute.empty() ? utf8_path : absolute);
  const std::size_t length = std::min(path.size(), sizeof(info->szPathName) - 1);
  std::memcpy(info->szPathName, path.data(), length);
}

// Reads or writes until the count is done, the file ends or an error stops it.
template <typename Transfer>
long long TransferAll(Transfer transfer, long long count) {
  long long done = 0;
  while (done < count) {
    const auto step = static_cast<size_t>(std::min<long long>(count - done, 1 << 30));
    const ssize_t result = transfer(done, step);
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) return -1;
    if (result == 0) break;
    done += result;
  }
  return done;
}

long long ReadAll(HFILE file, void* buffer, long long count) {
  const int fd = DescriptorOf(file);
  if (fd < 0 || buffer == nullptr || count < 0) return -1;
  auto* bytes = static_cast<char*>(buffer);
  return TransferAll([&](long long done, size_t step) { return ::read(fd, bytes + done, step); }, count);
}

long long WriteAll(HFILE file, const void* buffer, long long count) {
  const int fd = DescriptorOf(file);
  if (fd < 0 || count < 0 || (buffer == nullptr && count > 0)) return -1;
  const auto* bytes = static_cast<const char*>(buffer);
  return TransferAll([&](long long done, size_t step) { return ::write(fd, bytes + done, step); }, count);
}

}  // namespace
}  // namespace platform

using platform::Files;

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  const std::string name = platform::Cp1252ToUtf8(fileName ? fileName : "");
  // A file to be created goes where the name says; one to be opened is looked for.
  const std::string path = (style & OF_CREATE) ? name : platform::SearchForExistingFile(name).string();
  const int flags = platform::OpenFlags(style);
  const int fd = (style & OF_CREATE) ? ::open(path.c_str(), flags, 0666) : platform::OpenExisting(path, flags);
  if (fd < 0) {
    platform::FillInfo(info, path, platform::DosErrorOf(errno));
    return HFILE_ERROR;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    platform::FillInfo(info, path, 5);
    return HFILE_ERROR;
  }
  platform::FillInfo(info, path, 0);
  if (style & OF_EXIST) {
    ::close(fd);
    return 1;
  }
  const uint16_t handle = Files().add({fd});
  if (handle == 0 || handle > INT16_MAX) {
    if (handle != 0) Files().remove(handle);
    ::close(fd);
    return HFILE_ERROR;
  }
  return static_cast<HFILE>(handle);
}

UINT _lread(HFILE file, void* buffer, UINT bytes) {
  const long long done = platform::ReadAll(file, buffer, bytes);
  return done < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(done);
}

LONG _hread(HFILE file, void* buffer, LONG bytes) {
  return static_cast<LONG>(platform::ReadAll(file, buffer, static_cast<uint32_t>(bytes)));
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes) {
  const long long done = platform::WriteAll(file, buffer, bytes);
  return done < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(done);
}

LONG _hwrite(HFILE file, const void* buffer, LONG bytes) {
  return static_cast<LONG>(platform::WriteAll(file, buffer, static_cast<uint32_t>(bytes)));
}

LONG _llseek(HFILE file, LONG offset, INT origin) {
  const int fd = platform::DescriptorOf(file);
  if (fd < 0 || origin < 0 || origin > 2) return -1;
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(fd, offset, whence);
  if (position < 0 || position > INT32_MAX) return -1;
  return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
  const int fd = platform::DescriptorOf(file);
  if (fd < 0) return HFILE_ERROR;
  ::close(fd);
  Files().remove(static_cast<uint16_t>(file));
  return 0;
}
