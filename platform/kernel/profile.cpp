// Private profile files: reading keys, and writes that keep the rest of the file intact
// and replace it atomically.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel/ini_document.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/windows_directory.h"
#include "win16/kernel.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A profile file named without a directory lies in the Windows directory.
fs::path ProfilePath(LPCSTR fileName) {
  const std::string name = Cp1252ToUtf8(fileName ? fileName : "");
  if (name.find_first_of("/\\") == std::string::npos) return WindowsDirectory() / name;
  return name;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

IniDocument LoadDocument(LPCSTR fileName) { return IniDocument(ReadWholeFile(ProfilePath(fileName))); }

bool WriteFully(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes beside the file and renames over it, so that a crash leaves the old file or the
// new one. A new file is the owner's alone; a replaced one keeps its permissions.
bool ReplaceFile(const fs::path& requested, const std::string& text) {
  std::error_code error;
  const fs::path path = fs::exists(requested, error) ? fs::canonical(requested, error) : requested;
  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::create_directories(directory, error);
  std::string temporary = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  const bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

// Copies `text` into `buffer` cut to fit with its zero; gives the bytes copied.
INT CopyCut(std::string_view text, LPSTR buffer, INT bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<INT>(length);
}

// A list of names, each ending in a zero, the whole list ending in a second zero; names
// that do not fit are left out and the list is cut like Windows cuts it.
INT CopyNameList(const std::vector<std::string>& names, LPSTR buffer, INT bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  std::string list;
  for (const auto& name : names) {
    list += name;
    list += '\0';
  }
  const auto capacity = static_cast<std::size_t>(bufferSize);
  if (list.size() + 1 > capacity) {
    list.resize(capacity >= 2 ? capacity - 2 : 0);
    if (capacity >= 2) list += '\0';
  }
  std::memcpy(buffer, list.data(), list.size());
  buffer[list.size()] = '\0';
  return static_cast<INT>(list.empty() ? 0 : list.size() - 1);
}

// How a value is read as a number, the way Windows users know it from their own profile
// files: blanks before it are skipped, a minus sign counts in 16-bit two's complement,
// digits are taken as far as they go, anything behind them is ignored, text without a
// digit reads as 0, and a number beyond 16 bits keeps its low 16 bits.
UINT ProfileNumber(std::string_view text, UINT defaultValue) {
  std::size_t pos = text.find_first_not_of(" \t");
  if (pos == std::string_view::npos) return defaultValue;
  bool negative = false;
  if (text[pos] == '-' || text[pos] == '+') negative = text[pos++] == '-';
  uint32_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = (value * 10 + static_cast<uint32_t>(text[pos] - '0')) & 0xFFFF;
  return static_cast<UINT>(negative ? (0x10000 - value) & 0xFFFF : value);
}

}  // namespace

}  // namespace platform

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  const auto fallback = static_cast<UINT>(defaultValue);
  if (section == nullptr || key == nullptr) return fallback;
  const auto value = platform::LoadDocument(fileName).value(section, key);
  return value ? platform::ProfileNumber(*value, fallback) : fallback;
}

INT GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            INT bufferSize, LPCSTR fileName) {
  const platform::IniDocument document = platform::LoadDocument(fileName);
  if (section == nullptr) return platform::CopyNameList(document.sections(), buffer, bufferSize);
  if (key == nullptr) return platform::CopyNameList(document.keys(section), buffer, bufferSize);
  const auto value = document.value(section, key);
  return platform::CopyCut(value ? *value : (defaultValue ? defaultValue : ""), buffer, bufferSize);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr) return FALSE;
  auto traced = [](LPCSTR text) -> platform::trace::Value {
    if (text == nullptr) return nullptr;
    return platform::Cp1252ToUtf8(text);
  };
  platform::trace::Event("profile", {{"file", traced(fileName ? fileName : "")},
                                     {"section", traced(section)},
                                     {"key", traced(key)},
                                     {"value", traced(value)}});
  const auto path = platform::ProfilePath(fileName);
  const std::string before = platform::ReadWholeFile(path);
  platform::IniDocument document(before);
  if (key == nullptr)
    document.remove_section(section);
  else if (value == nullptr)
    document.remove_key(section, key);
  else
    document.set(section, key, value);
  const std::string after = document.text();
  if (after == before) return TRUE;
  return platform::ReplaceFile(path, after) ? TRUE : FALSE;
}
