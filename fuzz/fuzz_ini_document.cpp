// Any bytes as a profile file, edited by one write: what is set reads back, what is
// removed reads as missing, and every line that the write does not concern is kept byte for
// byte (a last line without an ending may gain one), as is every other key's value.
//
// Input: one byte choosing the edit (set, remove the key, remove the section), then the
// section, the key and the value, each ending in a zero byte, then the file's text. Works
// in memory only: no file is made.
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/ini_document.h"
#include "platform/text_encoding.h"

namespace {

using platform::IniDocument;

struct Line {
  std::string_view content;
  std::string_view ending;
};

// Split on its own, as the check must not lean on the code that it checks.
std::vector<Line> SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Line> lines;
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::size_t ending = end == text.size() ? 0 : (text.substr(end, 2) == "\r\n" ? 2 : 1);
    lines.push_back({text.substr(0, end), text.substr(end, ending)});
    text.remove_prefix(end + ending);
  }
  return lines;
}

bool Kept(const Line& before, const Line& after, bool last_before) {
  return before.content == after.content && (before.ending == after.ending || (last_before && before.ending.empty()));
}

// How many lines of `before` and `after` lie outside their common start and end.
std::pair<std::size_t, std::size_t> ChangedLines(std::string_view before_text, std::string_view after_text) {
  const auto before = SplitLines(before_text);
  const auto after = SplitLines(after_text);
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && Kept(before[head], after[head], head + 1 == before.size()))
    ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         Kept(before[before.size() - 1 - tail], after[after.size() - 1 - tail], tail == 0))
    ++tail;
  return {before.size() - head - tail, after.size() - head - tail};
}

// `after` is `before` with some of its lines left out. Bytes, not lines, are compared: two
// lines kept around a removed one may read as one (a lone CR, then a blank LF line).
bool OnlyRemoved(std::string_view before_text, std::string_view after_text) {
  std::string_view prefix;
  if (before_text.starts_with("\xEF\xBB\xBF")) {
    prefix = before_text.substr(0, 3);
    if (!after_text.starts_with(prefix)) return false;
    after_text.remove_prefix(3);
  }
  std::set<std::size_t> reachable{0};  // offsets into `after` that the lines so far can end at
  for (const Line& line : SplitLines(before_text)) {
    const std::size_t length = line.content.size() + line.ending.size();
    std::set<std::size_t> next = reachable;
    for (const std::size_t at : reachable)
      if (after_text.compare(at, length, line.content.data(), length) == 0 && at + length <= after_text.size())
        next.insert(at + length);
    reachable = std::move(next);
  }
  return reachable.contains(after_text.size());
}

std::string_view NextField(std::string_view& input) {
  const auto zero = input.find('\0');
  const std::string_view field = input.substr(0, zero);
  input.remove_prefix(zero == std::string_view::npos ? input.size() : zero + 1);
  return field;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// Other entries keep their values. Names with "?" stand for characters that Windows-1252
// lacks and cannot be asked for.
void CheckOthersKept(const IniDocument& before, const IniDocument& after, std::string_view section,
                     std::optional<std::string_view> key) {
  for (const std::string& name : before.sections()) {
    if (name.find('?') != std::string::npos) continue;
    const bool edited_section = platform::EqualIgnoringCase(Trim(name), Trim(section));
    if (edited_section && !key) continue;
    for (const std::string& other : before.keys(name)) {
      if (other.find('?') != std::string::npos) continue;
      if (edited_section && platform::EqualIgnoringCase(Trim(other), Trim(*key))) continue;
      Check(before.value(name, other) == after.value(name, other));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int edit = data[0] % 3;
  const std::string section(NextField(input));
  const std::string key(NextField(input));
  const std::string value(NextField(input));
  const std::string text(input);

  const IniDocument before(text);
  Check(before.text() == text);
  if (!IniDocument::CanHoldSection(section) || !IniDocument::CanHoldKey(key) || !IniDocument::CanHoldValue(value))
    return 0;

  IniDocument edited = before;
  if (edit == 0)
    edited.set(section, key, value);
  else if (edit == 1)
    edited.remove_key(section, key);
  else
    edited.remove_section(section);
  const std::string written = edited.text();
  const IniDocument after(written);
  Check(after.text() == written);
  // A Windows-1252 file that the edit left valid UTF-8 turns UTF-8 as a whole.
  const std::string kept = !before.is_utf8() && after.is_utf8() ? platform::Cp1252ToUtf8(text) : text;

  if (edit == 0) {
    Check(after.value(section, key) == std::string(Trim(value)));
    const auto [lines_before, lines_after] = ChangedLines(kept, written);
    const bool existed = before.value(section, key).has_value();
    Check(existed ? lines_before <= 1 && lines_after == lines_before : lines_before == 0 && lines_after <= 3);
  } else if (edit == 1) {
    Check(!after.value(section, key));
    Check(OnlyRemoved(kept, written));
  } else {
    Check(after.keys(section).empty() && !after.value(section, key));
    Check(OnlyRemoved(kept, written));
  }
  CheckOthersKept(before, after, section, edit == 2 ? std::nullopt : std::optional<std::string_view>(key));
  return 0;
}
