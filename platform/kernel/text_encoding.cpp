/*
 * Converts text between UTF-8 and Windows-1252 and folds the case of Windows-1252 bytes. On the
 * way from UTF-8, SequenceAt judges the bytes at a position, NextCodePoint turns them into a
 * character and moves on, and ByteOf looks for its byte. Utf8ToCp1252 puts a substitute where
 * there is none, while Utf8ToCp1252Exactly gives up. One table serves both directions, so a change
 * to it alters reading and writing alike.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes that the code page leaves undefined.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte's top bits tell the length and each later byte carries six bits: 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The byte of a code point, or nothing where the code page has none. The five undefined
// bytes come back from the C1 controls that they read as.
std::optional<char> ByteOf(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  // Code 0 has returned above, so it cannot match the table's 0 markers here. 0x20AC is found at
  // index 0 and gives byte 0x80.
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  // Code 0x81 goes back to byte 0x81, but code 0x80 has no byte, as that one means 0x20AC.
  if (code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] == 0) return static_cast<char>(code);
  return std::nullopt;
}

struct Sequence {
  char32_t code = 0;
  std::size_t length = 0;  // 0: no well-formed sequence starts here
};

// The well-formed sequence at `pos`: no overlong forms, no surrogates, nothing beyond
// U+10FFFF.
Sequence SequenceAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  // Lead bits 110, 1110 and 11110 announce two, three and four bytes; a continuation byte such as
  // 0x82 matches none and gives 0.
  const std::size_t length = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || pos + length > text.size()) return {};
  // Keeps the lead's payload bits: for E2, length 3, the mask is 0x0F and leaves 2.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length. C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, and is
  // refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Decodes one character at `pos`. A byte that starts no well-formed sequence stands for
// itself as Latin-1, so that an overlong form never passes for the character it spells.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const Sequence sequence = SequenceAt(text, pos);
  // Moving on by one byte keeps the callers' loops advancing on malformed input.
  if (sequence.length == 0) return static_cast<unsigned char>(text[pos++]);
  pos += sequence.length;
  return sequence.code;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t mapped = kHighControls[byte - 0x80];
  return mapped != 0 ? mapped : byte;  // undefined bytes pass through as C1 controls
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char c : text) AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
  return out;
}

// A stray byte E4 comes through as E4, but a stray 80 becomes `unheld`, since code 0x80 has no
// byte.
std::string Utf8ToCp1252(std::string_view text, char unheld) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out += ByteOf(NextCodePoint(text, pos)).value_or(unheld);
  return out;
}

std::optional<std::string> Utf8ToCp1252Exactly(std::string_view text) {
  // Without this check a stray E4 would be accepted, though converting it back gives C3 A4.
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char> byte = ByteOf(NextCodePoint(text, pos));
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = SequenceAt(text, pos).length;
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

bool Cp1252CanHold(std::string_view utf8) { return Utf8ToCp1252Exactly(utf8).has_value(); }

}  // namespace platform

namespace platform {

// Works on Windows-1252 bytes whatever the locale. Capitals lie 0x20 below their small letters,
// except 8A, 8C and 8E, which lie 0x10 below, and 9F, which pairs with FF. D7 is the
// multiplication sign and stays.
char FoldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
  if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return static_cast<char>(byte + 0x10);
  if (byte == 0x9F) return static_cast<char>(0xFF);
  return c;
}

// Undoes FoldCase for the letters it pairs. F7, the division sign, and DF, which has no capital in
// the code page, stay as they are.
char UpperCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  if (byte == 0x9A || byte == 0x9C || byte == 0x9E) return static_cast<char>(byte - 0x10);
  if (byte == 0xFF) return static_cast<char>(0x9F);
  return c;
}

// Both texts must be Windows-1252: in UTF-8 the pair C3 84 and C3 A4 differs only in case, yet
// compares unequal.
bool EqualIgnoringCase(std::string_view first, std::string_view second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (FoldCase(first[i]) != FoldCase(second[i])) return false;
  return true;
}

}  // namespace platform
