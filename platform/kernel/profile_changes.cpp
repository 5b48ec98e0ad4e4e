#include "kernel/profile_changes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "kernel/file_rewrite.h"
#include "kernel/regular_file.h"
#include "platform/profile_actions.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The entry that holds the shared password: a file that holds it is its owner's alone.
constexpr std::string_view kPasswordSection = "ScreenSaver";
constexpr std::string_view kPasswordKey = "Password";

// The file read or written last, as its bytes and parsed: a dialog reads many keys of one
// file, and saving them follows.
struct ParsedFile {
  fs::path path;
  std::string text;
  IniDocument document{""};
  struct stat status {};  // of the file when it held `text`; st_ino 0 when unknown
};

// Whether the file is still the one that was parsed: the same inode (a replacement makes
// a new one), size and times of change to the nanosecond.
bool Unchanged(const struct stat& now, const struct stat& then) {
  return then.st_ino != 0 && now.st_dev == then.st_dev && now.st_ino == then.st_ino && now.st_size == then.st_size &&
         now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec &&
         now.st_ctim.tv_sec == then.st_ctim.tv_sec && now.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}

struct KeptWrites {
  std::vector<ProfileEdit> edits;
  bool refused = false;
};

struct ProfileState {
  ParsedFile parsed;
  // `parsed` with the kept writes for `replayed` applied, for reads: made again only once
  // a write is kept or the file is parsed anew, so that reading many keys replays once.
  IniDocument with_kept{""};
  fs::path replayed;  // empty when `with_kept` is out of date
  std::map<fs::path, KeptWrites> kept;
  bool in_action = false;
};

ProfileState& State() {
  static ProfileState state;
  return state;
}

void ForgetReplay() { State().replayed.clear(); }

// The parsed text of `text`, reusing the last parse when the file still holds it; moved
// out of the state, which forgets it.
IniDocument TakeParsed(const fs::path& path, const std::string& text) {
  ParsedFile& parsed = State().parsed;
  IniDocument document = parsed.path == path && parsed.text == text ? std::move(parsed.document) : IniDocument(text);
  parsed = ParsedFile{};
  ForgetReplay();
  return document;
}

void RememberParsed(fs::path path, std::string text, IniDocument document, const struct stat& status) {
  State().parsed = ParsedFile{std::move(path), std::move(text), std::move(document), status};
  ForgetReplay();
}

// The parsed file, read again only when it changed since.
const IniDocument& ParsedProfile(const fs::path& file) {
  struct stat now {};
  const ParsedFile& parsed = State().parsed;
  if (parsed.path == file && ::stat(file.c_str(), &now) == 0 && Unchanged(now, parsed.status)) return parsed.document;
  RegularFile read = ReadRegularFile(file, FileAccess::read);
  IniDocument document = TakeParsed(file, read.bytes);
  if (read.state != RegularFile::State::read) read.status = {};
  RememberParsed(file, std::move(read.bytes), std::move(document), read.status);
  return State().parsed.document;
}

// Why a file could not be written, as the user reads it (Windows-1252).
std::string Reason(int error) {
  switch (error) {
    case EINVAL:
      return "ein Wert enth\xE4lt einen Zeilenumbruch, oder ein Name ein Zeichen, das dort nicht stehen kann";
    case ETIMEDOUT: return "ein anderes Programm h\xE4lt sie zu lange gesperrt";
    case ENOENT: return "ihr Ordner fehlt";
    case ENOTDIR: return "ihr Ordner fehlt";
    case EACCES:
    case EPERM:
    case EROFS: return "sie darf nicht geschrieben werden";
    case ENOSPC:
    case EDQUOT: return "der Datentr\xE4ger ist voll";
    case EFBIG: return "sie darf nicht weiter wachsen";
    default: return std::strerror(error);
  }
}

}  // namespace

void ApplyEdit(IniDocument& document, const ProfileEdit& edit) {
  if (!edit.key)
    document.remove_section(edit.section);
  else if (!edit.value)
    document.remove_key(edit.section, *edit.key);
  else
    document.set(edit.section, *edit.key, *edit.value);
}

const IniDocument& ReadProfile(const fs::path& file) {
  const IniDocument& parsed = ParsedProfile(file);  // first: parsing anew forgets the replay
  ProfileState& state = State();
  const auto kept = state.kept.find(file);
  if (kept == state.kept.end() || kept->second.edits.empty()) return parsed;
  if (state.replayed != file) {
    state.with_kept = parsed;
    for (const ProfileEdit& edit : kept->second.edits) ApplyEdit(state.with_kept, edit);
    state.replayed = file;
  }
  return state.with_kept;
}

bool KeepingProfileWrites() { return State().in_action; }

void KeepEdit(const fs::path& file, ProfileEdit edit) {
  State().kept[file].edits.push_back(std::move(edit));
  ForgetReplay();
}

void KeepRefusal(const fs::path& file) { State().kept[file].refused = true; }

int WriteEdits(const fs::path& file, const std::vector<ProfileEdit>& edits) {
  std::optional<IniDocument> written;
  std::string written_text;
  const int error = RewriteFile(file, [&](std::string_view before) {
    IniDocument document = TakeParsed(file, std::string(before));
    for (const ProfileEdit& edit : edits) ApplyEdit(document, edit);
    const bool secret = document.value(kPasswordSection, kPasswordKey).has_value();
    written_text = document.text();
    written.emplace(std::move(document));
    return Rewrite{written_text, secret};
  });
  struct stat status {};
  if (error == 0 && written && ::stat(file.c_str(), &status) == 0)
    RememberParsed(file, std::move(written_text), std::move(*written), status);
  return error;
}

int WriteKeptEdits(const fs::path& file) {
  const auto kept = State().kept.find(file);
  if (kept == State().kept.end()) return 0;
  const KeptWrites writes = std::move(kept->second);
  State().kept.erase(kept);
  const int error = writes.edits.empty() ? 0 : WriteEdits(file, writes.edits);
  return error != 0 ? error : writes.refused ? EINVAL : 0;
}

void BeginProfileAction() { State().in_action = true; }

std::vector<ProfileWriteFailure> EndProfileAction() {
  State().in_action = false;
  std::vector<ProfileWriteFailure> failures;
  while (!State().kept.empty()) {
    const fs::path file = State().kept.begin()->first;
    if (const int error = WriteKeptEdits(file)) failures.push_back({Utf8ToCp1252(file.string()), Reason(error)});
  }
  return failures;
}

}  // namespace platform
