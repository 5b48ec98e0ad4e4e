/*
 * Cuts text into UTF-8 characters without dropping a byte, and escapes the single bytes that are
 * not printable ASCII.
 */
#include "host/utf8_characters.h"

#include <cstdio>

namespace host {

std::vector<std::string> SplitUtf8Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = 1;
    // A missing continuation byte leaves the lead on its own: E2 82 41 splits into three pieces,
    // which PrintableText shows as \xE2\x82A.
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

std::string PrintableText(std::string_view text) {
  std::string printable;
  for (const std::string& character : SplitUtf8Characters(text)) {
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() > 1 || (byte >= 0x20 && byte < 0x7F)) {
      printable += character;
      continue;
    }
    // Backslash, x, two digits and the terminating zero: a newline becomes \x0A.
    char escape[5];
    std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
    printable += escape;
  }
  return printable;
}

}  // namespace host
