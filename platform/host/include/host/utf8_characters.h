// Typed text reaches the platform one character at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The characters of a UTF-8 text, one string each; a broken sequence gives one byte a
// character, so that nothing typed is lost.
std::vector<std::string> SplitUtf8Characters(std::string_view text);

// The text as a terminal may show it in an error that quotes the user's own words: control
// characters and bytes of no UTF-8 character are written as \xNN.
std::string PrintableText(std::string_view text);

}  // namespace host
