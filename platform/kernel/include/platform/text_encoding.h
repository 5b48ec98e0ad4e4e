// Text inside the program is Windows-1252; the outside world speaks UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?', or `unheld`.
std::string Utf8ToCp1252(std::string_view text, char unheld = '?');
// The Unicode code point of a Windows-1252 byte; the five undefined bytes stand for the C1
// controls of the same value.
char32_t Cp1252CodePoint(unsigned char byte);
// Nothing unless `text` is well-formed UTF-8 whose every character Windows-1252 holds.
std::optional<std::string> Utf8ToCp1252Exactly(std::string_view text);
// Well-formed UTF-8: no stray or overlong bytes, no surrogates (plain ASCII is UTF-8 too).
bool IsValidUtf8(std::string_view text);
// Whether Utf8ToCp1252 keeps every character of the text: none becomes '?', and the text
// is well-formed UTF-8 (a stray byte would come back as another character).
bool Cp1252CanHold(std::string_view utf8);

}  // namespace platform

namespace platform {

// Upper and lower case of a Windows-1252 letter are the same letter here: FoldCase gives
// the small letter, UpperCase the capital ("\xDF" and "\xB5" have no capital).
char FoldCase(char c);
char UpperCase(char c);
bool EqualIgnoringCase(std::string_view first, std::string_view second);

}  // namespace platform
