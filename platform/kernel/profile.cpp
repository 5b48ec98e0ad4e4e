// Private profile files: reading keys, and writes that keep the rest of the file intact,
// hold the file's lock and replace it atomically.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/ini_document.h"
#include "kernel/profile_changes.h"
#include "platform/profile_overrides.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/windows_directory.h"
#include "win16/kernel.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The key whose value the trace never shows.
constexpr std::string_view kPasswordKey = "Password";

// A profile file named without a directory lies in the Windows directory. The name is
// Windows-1252 and stands for its UTF-8 form, unless only a file of the very bytes exists,
// as one copied from an old system may be named.
fs::path ProfilePath(LPCSTR fileName) {
  const std::string name = fileName ? fileName : "";
  const fs::path directory = name.find_first_of("/\\") == std::string::npos ? WindowsDirectory() : fs::path();
  const fs::path utf8 = directory / Cp1252ToUtf8(name);
  const fs::path bytes = directory / name;
  std::error_code error;
  if (utf8 != bytes && !fs::exists(fs::symlink_status(utf8, error)) && fs::exists(fs::symlink_status(bytes, error)))
    return bytes;
  return utf8;
}

const IniDocument& LoadDocument(LPCSTR fileName) { return ReadProfile(ProfilePath(fileName)); }

// A key's value for this run: what the command line set, else what the file holds.
std::optional<std::string> ReadValue(LPCSTR fileName, LPCSTR section, LPCSTR key) {
  if (auto value = OverriddenProfileValue(fileName ? fileName : "", section, key)) return value;
  return LoadDocument(fileName).value(section, key);
}

bool CanHold(LPCSTR section, LPCSTR key, LPCSTR value) {
  return IniDocument::CanHoldSection(section) && (key == nullptr || IniDocument::CanHoldKey(key)) &&
         (value == nullptr || IniDocument::CanHoldValue(value));
}

// The trace shows what is written, but of a password only its length.
void TraceWrite(LPCSTR fileName, LPCSTR section, LPCSTR key, LPCSTR value) {
  auto traced = [](LPCSTR text) -> trace::Value {
    if (text == nullptr) return nullptr;
    return Cp1252ToUtf8(text);
  };
  const bool secret = key != nullptr && value != nullptr && IniDocument::SameName(key, kPasswordKey);
  const trace::Field last =
      secret ? trace::Field{"length", static_cast<int64_t>(std::strlen(value))} : trace::Field{"value", traced(value)};
  trace::Event("profile",
               {{"file", traced(fileName ? fileName : "")}, {"section", traced(section)}, {"key", traced(key)}, last});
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
  const auto value = platform::ReadValue(fileName, section, key);
  return value ? platform::ProfileNumber(*value, fallback) : fallback;
}

INT GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT bufferSize,
                            LPCSTR fileName) {
  if (section == nullptr)
    return platform::CopyNameList(platform::LoadDocument(fileName).sections(), buffer, bufferSize);
  if (key == nullptr) return platform::CopyNameList(platform::LoadDocument(fileName).keys(section), buffer, bufferSize);
  const auto value = platform::ReadValue(fileName, section, key);
  return platform::CopyCut(value ? *value : (defaultValue ? defaultValue : ""), buffer, bufferSize);
}

// Within an action the write is kept for its end (profile_actions.h); a refused one is
// noted there too, so that the action's end tells of it. A null section, key and value
// write what is kept for the file.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  const std::filesystem::path path = platform::ProfilePath(fileName);
  if (section == nullptr) return key == nullptr && value == nullptr && platform::WriteKeptEdits(path) == 0;
  platform::TraceWrite(fileName, section, key, value);
  if (!platform::CanHold(section, key, value)) {
    if (platform::KeepingProfileWrites()) platform::KeepRefusal(path);
    return FALSE;
  }
  platform::ProfileEdit edit{section, key ? std::optional<std::string>(key) : std::nullopt,
                             value ? std::optional<std::string>(value) : std::nullopt};
  if (platform::KeepingProfileWrites()) {
    platform::KeepEdit(path, std::move(edit));
    return TRUE;
  }
  return platform::WriteEdits(path, {edit}) == 0 ? TRUE : FALSE;
}
