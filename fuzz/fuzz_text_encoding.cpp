// Any bytes, taken both ways. As Windows-1252 they become well-formed UTF-8 that comes back
// unchanged, exactly and lossily. As UTF-8 they convert as a decoder of its own here says:
// each well-formed character to its Windows-1252 byte or "?", each byte that starts no
// well-formed sequence on its own, as the Latin-1 character of that value. Cp1252CanHold and
// Utf8ToCp1252Exactly agree with the round trip: they hold exactly the texts that Windows-1252
// gives back unchanged.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text_encoding.h"

namespace {

using fuzzing::Check;

// The well-formed byte sequences of UTF-8 by their first two bytes, as the Unicode standard
// lists them; every further byte is 80..BF.
struct SequenceForm {
  unsigned char first_low, first_high, second_low, second_high;
  std::size_t length;
};
constexpr SequenceForm kForms[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// The code point of the well-formed sequence at `at` and its length, or nothing.
std::optional<std::pair<char32_t, std::size_t>> Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (byte(0) < 0x80) return std::pair<char32_t, std::size_t>{byte(0), 1};
  for (const SequenceForm& form : kForms) {
    if (byte(0) < form.first_low || byte(0) > form.first_high || at + form.length > text.size()) continue;
    if (byte(1) < form.second_low || byte(1) > form.second_high) return std::nullopt;
    char32_t code = byte(0) & (0x7F >> form.length);
    for (std::size_t i = 1; i < form.length; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xBF) return std::nullopt;
      code = code << 6 | (byte(i) & 0x3F);
    }
    return std::pair{code, form.length};
  }
  return std::nullopt;
}

// Windows-1252 by code point, built from the byte-to-character direction alone.
std::optional<char> Cp1252ByteOf(char32_t code) {
  static const auto table = [] {
    std::array<std::pair<char32_t, char>, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
      table[byte] = {platform::Cp1252CodePoint(static_cast<unsigned char>(byte)), static_cast<char>(byte)};
    return table;
  }();
  for (const auto& [held, byte] : table)
    if (held == code) return byte;
  return std::nullopt;
}

struct Expected {
  bool well_formed = true;
  std::string lossy;                                 // what Utf8ToCp1252 should give
  std::optional<std::string> exact = std::string();  // what Utf8ToCp1252Exactly should give
};

Expected Convert(std::string_view utf8) {
  Expected expected;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = Decode(utf8, at);
    const char32_t code = decoded ? decoded->first : static_cast<unsigned char>(utf8[at]);
    const std::optional<char> byte = Cp1252ByteOf(code);
    expected.lossy += byte.value_or('?');
    if (!decoded) expected.well_formed = false;
    if (!decoded || !byte) expected.exact.reset();
    if (expected.exact) *expected.exact += *byte;
    at += decoded ? decoded->second : 1;
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = platform::Cp1252ToUtf8(text);
  Check(platform::IsValidUtf8(utf8), "Windows-1252 becomes well-formed UTF-8");
  Check(platform::Utf8ToCp1252(utf8) == text, "Windows-1252 comes back from UTF-8");
  Check(platform::Utf8ToCp1252Exactly(utf8) == text, "Windows-1252 comes back exactly from UTF-8");

  const Expected expected = Convert(text);
  Check(platform::Utf8ToCp1252(text) == expected.lossy, "UTF-8 converts character by character");
  Check(platform::Utf8ToCp1252Exactly(text) == expected.exact, "the exact conversion holds what is held");
  const bool comes_back = platform::Cp1252ToUtf8(platform::Utf8ToCp1252(text)) == text;
  Check(platform::Cp1252CanHold(text) == comes_back, "Cp1252CanHold agrees with the round trip");
  Check(platform::IsValidUtf8(text) == expected.well_formed, "IsValidUtf8 knows the well-formed sequences");
  return 0;
}
