// The text of a profile file as lines, edited so that every line the edit does not
// concern stays byte for byte as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text);

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<std::string> sections() const;

  void set(std::string_view section, std::string_view key, std::string_view value);
  void remove_key(std::string_view section, std::string_view key);
  void remove_section(std::string_view section);

  std::string text() const;

 private:
  struct Line {
    std::string content;  // without its line ending
    std::string ending;   // "\n", "\r\n" or "" for a last line without one
  };
  struct SectionRange {
    std::size_t header;  // index of the "[name]" line
    std::size_t end;     // one past its last line
  };

  std::optional<SectionRange> find_section(std::string_view section) const;
  std::optional<std::size_t> find_key(const SectionRange& range, std::string_view key) const;
  std::string new_line_ending() const;

  std::vector<Line> lines_;
};

}  // namespace platform
