/*
 * Turns roff source into plain option names, line by line. ManPageOptions remembers whether it is
 * inside the wanted section, which subsection it is in and whether the next line is a tag;
 * PlainTag strips headings and tags alike, so a section is matched without its quotes or escapes.
 * A subsection without options gets no entry in the map.
 */
#include "tests/support/man_page.h"

#include <sstream>

#include "tests/support/test_environment.h"

namespace testing_support {
namespace {

// ".BI \-\-bpp " N"" as "--bpp N": the macro, fonts, quotes and escapes gone.
std::string PlainTag(const std::string& line) {
  // With no blank in the line, npos + 1 wraps to 0 and the whole line is kept.
  std::string text = line.substr(line.find(' ') + 1);
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') continue;
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == 'f' && i + 2 < text.size()) {
        i += 2;  // \fB, \fI, \fR
        continue;
      }
      plain += text[++i];
      continue;
    }
    plain += text[i];
  }
  // The spaces between a macro's arguments and inside its quotes run together.
  std::string spaced;
  for (const char c : plain)
    if (c != ' ' || (!spaced.empty() && spaced.back() != ' ')) spaced += c;
  // The tag \-h ", " \-\-help arrives here as "-h , --help" and becomes "-h, --help", which the
  // caller can split at ", ".
  for (std::size_t at; (at = spaced.find(" ,")) != std::string::npos;) spaced.erase(at, 1);
  while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
  return spaced;
}

}  // namespace

std::string SourceFile(const std::string& relative) {
  return ReadFileBytes(std::filesystem::path(QUARLE_SOURCE_DIR) / relative);
}

std::map<std::string, std::set<std::string>> ManPageOptions(const std::string& roff, const std::string& section) {
  std::map<std::string, std::set<std::string>> options;
  std::istringstream lines(roff);
  std::string line, subsection;
  bool inside = false, tag_next = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH ")) {
      inside = PlainTag(line) == section;
      continue;
    }
    if (!inside) continue;
    if (line.starts_with(".SS ")) {
      subsection = PlainTag(line);
      continue;
    }
    if (line == ".TP") {
      tag_next = true;
      continue;
    }
    if (!tag_next) continue;
    // Only the one line after ".TP" is a tag, so description text that starts with a dash is not
    // counted.
    tag_next = false;
    std::string tag = PlainTag(line);
    for (std::size_t start = 0; start < tag.size();) {
      const std::size_t comma = tag.find(", ", start);
      const std::string one = tag.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (one.starts_with("-")) options[subsection].insert(one);
      start = comma == std::string::npos ? tag.size() : comma + 2;
    }
  }
  return options;
}

}  // namespace testing_support
