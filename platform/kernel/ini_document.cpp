#include "kernel/ini_document.h"

#include "platform/text_encoding.h"

namespace platform {
namespace {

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
  const auto close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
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

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const auto newline = text.find('\n', start);
    if (newline == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(start)), ""});
      break;
    }
    std::size_t content_end = newline;
    if (content_end > start && text[content_end - 1] == '\r') --content_end;
    lines_.push_back({std::string(text.substr(start, content_end - start)),
                      std::string(text.substr(content_end, newline + 1 - content_end))});
    start = newline + 1;
  }
}

std::optional<IniDocument::SectionRange> IniDocument::find_section(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].content);
    if (!name || !EqualIgnoringCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].content)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::find_key(const SectionRange& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto parsed = ParseKeyLine(lines_[i].content);
    if (parsed && EqualIgnoringCase(parsed->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  const auto range = find_section(section);
  if (!range) return std::nullopt;
  const auto line = find_key(*range, key);
  if (!line) return std::nullopt;
  return std::string(ParseKeyLine(lines_[*line].content)->value);
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = find_section(section);
  if (!range) return names;
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (const auto parsed = ParseKeyLine(lines_[i].content)) names.emplace_back(parsed->key);
  return names;
}

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (const auto name = SectionName(line.content)) names.emplace_back(*name);
  return names;
}

std::string IniDocument::new_line_ending() const {
  for (const Line& line : lines_)
    if (!line.ending.empty()) return line.ending;
  return "\n";
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string ending = new_line_ending();
  if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
  const auto range = find_section(section);
  if (!range) {
    if (!lines_.empty() && !Trim(lines_.back().content).empty()) lines_.push_back({"", ending});
    lines_.push_back({"[" + std::string(section) + "]", ending});
    lines_.push_back({KeyLineText(key, value), ending});
    return;
  }
  if (const auto line = find_key(*range, key)) {
    const std::string existing_key(ParseKeyLine(lines_[*line].content)->key);
    lines_[*line].content = KeyLineText(existing_key, value);
    return;
  }
  // A new key goes behind the section's last non-blank line, before any blank lines.
  std::size_t insert_at = range->end;
  while (insert_at > range->header + 1 && Trim(lines_[insert_at - 1].content).empty()) --insert_at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), Line{KeyLineText(key, value), ending});
}

void IniDocument::remove_key(std::string_view section, std::string_view key) {
  const auto range = find_section(section);
  if (!range) return;
  if (const auto line = find_key(*range, key)) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

void IniDocument::remove_section(std::string_view section) {
  const auto range = find_section(section);
  if (!range) return;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

std::string IniDocument::text() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.content;
    text += line.ending;
  }
  return text;
}

}  // namespace platform
