/*
 * Holds a profile file as raw lines and parses them afresh on every query, so an edit swaps,
 * inserts or erases whole lines and text() joins the others back as they were. The constructor
 * takes off the byte order mark, settles the encoding and splits the lines. Lookups go through
 * find_section and then find_key, with names compared by names_match; text leaves through
 * from_file and new text enters through to_file. Once its lines are changed, an edit calls
 * settle_encoding, which may turn the whole document into UTF-8.
 */
#include "kernel/ini_document.h"

#include "platform/text_encoding.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only spaces and tabs count as blanks. The result is a view into `text` and lives no longer than
// it does.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  // The first "]" closes the name and anything behind it is ignored: " [ Fonts ] x" gives "Fonts",
  // and "[]" is a section with an empty name.
  const auto close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// Both are views into the parsed line, so they die when that line's content changes.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  // The first "=" divides the line, so "a = b=c" gives key "a" and value "b=c".
  const auto equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string KeyLineText(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    byte_order_mark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // A byte order mark decides for UTF-8 even when the bytes behind it are not valid UTF-8.
  utf8_ = !byte_order_mark_.empty() || IsValidUtf8(text);
  std::size_t start = 0;
  // Text that ends in a line break leaves no empty line behind it, so joining the lines gives back
  // the same bytes.
  while (start < text.size()) {
    const auto brk = text.find_first_of("\r\n", start);
    if (brk == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(start)), ""});
      break;
    }
    // A CR directly before an LF takes both as one ending. For a CR that is the last byte, compare
    // sees one character only, finds no match and the length is 1.
    const std::size_t ending_length = text.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
    lines_.push_back({std::string(text.substr(start, brk - start)), std::string(text.substr(brk, ending_length))});
    start = brk + ending_length;
  }
}

bool IniDocument::CanHoldSection(std::string_view section) {
  return !HoldsLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IniDocument::CanHoldKey(std::string_view key) {
  // Checked after trimming, because reading trims too: " ;x" would come back as a comment.
  const std::string_view trimmed = Trim(key);
  return !HoldsLineBreak(key) && key.find('=') == std::string_view::npos &&
         !(trimmed.starts_with('[') || trimmed.starts_with(';'));
}

bool IniDocument::CanHoldValue(std::string_view value) { return !HoldsLineBreak(value); }

bool IniDocument::SameName(std::string_view first, std::string_view second) {
  return EqualIgnoringCase(Trim(first), Trim(second));
}

// A name in a UTF-8 file matches only if Windows-1252 holds it exactly, so that a write
// never lands on a line whose name merely reads the same.
bool IniDocument::names_match(std::string_view in_file, std::string_view name) const {
  if (!utf8_) return EqualIgnoringCase(in_file, name);
  const auto converted = Utf8ToCp1252Exactly(in_file);
  return converted && EqualIgnoringCase(*converted, name);
}

std::string IniDocument::to_file(std::string_view text) const { return utf8_ ? Cp1252ToUtf8(text) : std::string(text); }
std::string IniDocument::from_file(std::string_view text) const {
  return utf8_ ? Utf8ToCp1252(text) : std::string(text);
}

std::optional<IniDocument::SectionRange> IniDocument::find_section(std::string_view section, std::size_t from) const {
  const std::string_view wanted = Trim(section);
  for (std::size_t i = from; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].content);
    if (!name || !names_match(*name, wanted)) continue;
    // A section runs to the next header of whatever name, or to the end of the file, so blank
    // lines and comments before that header belong to it.
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].content)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::find_key(const SectionRange& range, std::string_view key) const {
  const std::string_view wanted = Trim(key);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto parsed = ParseKeyLine(lines_[i].content);
    if (parsed && names_match(parsed->key, wanted)) return i;
  }
  return std::nullopt;
}

// Only the first section of that name is searched; a key found just in a later one of the same
// name reads as missing.
std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  const auto range = find_section(section);
  if (!range) return std::nullopt;
  const auto line = find_key(*range, key);
  if (!line) return std::nullopt;
  return from_file(ParseKeyLine(lines_[*line].content)->value);
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = find_section(section);
  if (!range) return names;
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (const auto parsed = ParseKeyLine(lines_[i].content)) names.push_back(from_file(parsed->key));
  return names;
}

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (const auto name = SectionName(line.content)) names.push_back(from_file(*name));
  return names;
}

// The first ending found in the file speaks for the whole; a file without one gets LF.
std::string IniDocument::new_line_ending() const {
  for (const Line& line : lines_)
    if (!line.ending.empty()) return line.ending;
  return "\n";
}

// A new line ends as the line before it does, so that a blank one never goes behind a
// lone CR with an LF, which would read as one CR LF.
std::string IniDocument::ending_at(std::size_t at) const {
  return at > 0 && !lines_[at - 1].ending.empty() ? lines_[at - 1].ending : new_line_ending();
}

// A line put behind a last line that has no ending gives that line one.
void IniDocument::insert_line(std::size_t at, std::string content) {
  // With "a" CR LF "b", adding a line at 2 first gives "b" the CR LF of "a", then the new line
  // takes the same from "b".
  if (at == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending_at(at - 1);
  std::string ending = ending_at(at);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(content), std::move(ending)});
}

void IniDocument::write_entry(std::string_view section, std::string_view key, std::string_view value) {
  const std::string file_value = to_file(Trim(value));
  const auto range = find_section(section);
  if (!range) {
    // A blank line sets the new section apart, unless the file is empty or already ends in a blank
    // line.
    if (!lines_.empty() && !Trim(lines_.back().content).empty()) insert_line(lines_.size(), "");
    insert_line(lines_.size(), "[" + to_file(Trim(section)) + "]");
    insert_line(lines_.size(), KeyLineText(to_file(Trim(key)), file_value));
    return;
  }
  if (const auto line = find_key(*range, key)) {
    const KeyLine existing = *ParseKeyLine(lines_[*line].content);
    if (from_file(existing.value) == Trim(value)) return;
    // The key keeps the file's spelling but the blanks around it go: " Key = old" becomes
    // "Key=new". existing.key views the content being replaced, so the new text is built in full
    // before it is assigned.
    lines_[*line].content = KeyLineText(existing.key, file_value);
    return;
  }
  // A new key goes behind the section's last non-blank line, before any blank lines.
  std::size_t insert_at = range->end;
  while (insert_at > range->header + 1 && Trim(lines_[insert_at - 1].content).empty()) --insert_at;
  // In a section with no lines but blank ones, this is the place right below the header.
  insert_line(insert_at, KeyLineText(to_file(Trim(key)), file_value));
}

// A Windows-1252 file that an edit leaves valid UTF-8 would read as UTF-8 from then on; it
// becomes UTF-8 at once, so that every line keeps its meaning. Only lines outside ASCII
// change, and only a file whose last stray byte the edit removed has any left.
void IniDocument::settle_encoding() {
  // The bytes C3 A9 are two characters in Windows-1252, but would read as a single "é" once the
  // file passed for UTF-8.
  if (utf8_ || !IsValidUtf8(text())) return;
  utf8_ = true;
  for (Line& line : lines_) line.content = Cp1252ToUtf8(line.content);
}

// The caller checks the CanHold functions first; nothing here refuses a value with a line break,
// which would read back as two lines.
void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  write_entry(section, key, value);
  settle_encoding();
}

void IniDocument::remove_key(std::string_view section, std::string_view key) {
  const auto range = find_section(section);
  if (!range) return;
  std::size_t end = range->end;
  // After an erase, `i` already stands on the following line, so it moves only when a line is
  // kept, and `end` shrinks to stay on the section's edge. Later sections of the same name are
  // left alone, as value() does not read them.
  for (std::size_t i = range->header + 1; i < end;) {
    const auto parsed = ParseKeyLine(lines_[i].content);
    if (parsed && names_match(parsed->key, Trim(key))) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
    } else {
      ++i;
    }
  }
  settle_encoding();
}

void IniDocument::remove_section(std::string_view section) {
  std::size_t from = 0;
  while (const auto range = find_section(section, from)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    // The line that followed the erased section now has the header's index, so a section of the
    // same name directly behind it is found too.
    from = range->header;
  }
  settle_encoding();
}

std::string IniDocument::text() const {
  std::string text = byte_order_mark_;
  for (const Line& line : lines_) {
    text += line.content;
    text += line.ending;
  }
  return text;
}

}  // namespace platform
