// The text of a profile file as lines, edited so that every line the edit does not
// concern stays byte for byte as it was.
//
// Names and values go in and come out in Windows-1252, the program's code page; the file
// keeps its own encoding. A file that starts with a UTF-8 byte order mark, or is valid
// UTF-8, is UTF-8 (plain ASCII and an empty file count as UTF-8); any other file is
// Windows-1252. Lines end in LF, CR LF or a lone CR, each line keeping its own ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text);

  // Whether an entry can be written so that it reads back as written: a section name holds
  // no "]" and no line break, a key no "=", no line break and does not start with "[" or
  // ";", a value no line break.
  static bool CanHoldSection(std::string_view section);
  static bool CanHoldKey(std::string_view key);
  static bool CanHoldValue(std::string_view value);
  // Whether two names given by the program stand for the same section or key.
  static bool SameName(std::string_view first, std::string_view second);

  // Blanks around names and values do not count. A UTF-8 value that Windows-1252 cannot
  // hold reads with "?" for each such character; setting a key to what it reads as leaves
  // its line alone, so reading and writing back loses nothing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<std::string> sections() const;

  void set(std::string_view section, std::string_view key, std::string_view value);
  // Each removes every occurrence, so that what was removed reads as missing.
  void remove_key(std::string_view section, std::string_view key);
  void remove_section(std::string_view section);

  std::string text() const;
  bool is_utf8() const { return utf8_; }

 private:
  struct Line {
    std::string content;  // without its line ending
    std::string ending;   // "\n", "\r\n", "\r" or "" for a last line without one
  };
  struct SectionRange {
    std::size_t header;  // index of the "[name]" line
    std::size_t end;     // one past its last line
  };

  std::optional<SectionRange> find_section(std::string_view section, std::size_t from = 0) const;
  std::optional<std::size_t> find_key(const SectionRange& range, std::string_view key) const;
  bool names_match(std::string_view in_file, std::string_view name) const;
  std::string to_file(std::string_view text) const;
  std::string from_file(std::string_view text) const;
  std::string new_line_ending() const;
  std::string ending_at(std::size_t at) const;
  void insert_line(std::size_t at, std::string content);
  void write_entry(std::string_view section, std::string_view key, std::string_view value);
  void settle_encoding();

  std::string byte_order_mark_;
  bool utf8_ = true;
  std::vector<Line> lines_;
};

}  // namespace platform
