#include "host/headless/typed_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/input_events.h"
#include "host/key_codes.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

struct Keystroke {
  KeyCode key;
  bool shift;
  bool key_makes_character;  // the platform makes the character from the key
};

struct CharacterKey {
  char character;
  Keystroke keystroke;
};

constexpr Keystroke Plain(KeyCode key) { return {key, false, false}; }
constexpr Keystroke Shifted(KeyCode key) { return {key, true, false}; }
constexpr Keystroke KeyAlone(KeyCode key) { return {key, false, true}; }
// The digit keys are numbered in a row, so 7 gives 0x30 + 7 = 0x37. The argument must be 0 to 9.
constexpr KeyCode Digit(int digit) { return static_cast<KeyCode>(keys::digit_0 + digit); }

// Everything but letters and digits, as a US keyboard has it.
// clang-format off
constexpr std::array kOtherKeys{
    CharacterKey{' ', Plain(keys::space)},          CharacterKey{'\t', KeyAlone(keys::tab)},
    CharacterKey{'\b', KeyAlone(keys::back)},       CharacterKey{'\x1B', KeyAlone(keys::escape)},
    CharacterKey{'\r', KeyAlone(keys::enter)},      CharacterKey{'!', Shifted(Digit(1))},
    CharacterKey{'@', Shifted(Digit(2))},           CharacterKey{'#', Shifted(Digit(3))},
    CharacterKey{'$', Shifted(Digit(4))},           CharacterKey{'%', Shifted(Digit(5))},
    CharacterKey{'^', Shifted(Digit(6))},           CharacterKey{'&', Shifted(Digit(7))},
    CharacterKey{'*', Shifted(Digit(8))},           CharacterKey{'(', Shifted(Digit(9))},
    CharacterKey{')', Shifted(Digit(0))},           CharacterKey{';', Plain(keys::semicolon)},
    CharacterKey{':', Shifted(keys::semicolon)},    CharacterKey{'=', Plain(keys::equals)},
    CharacterKey{'+', Shifted(keys::equals)},       CharacterKey{',', Plain(keys::comma)},
    CharacterKey{'<', Shifted(keys::comma)},        CharacterKey{'-', Plain(keys::minus)},
    CharacterKey{'_', Shifted(keys::minus)},        CharacterKey{'.', Plain(keys::period)},
    CharacterKey{'>', Shifted(keys::period)},       CharacterKey{'/', Plain(keys::slash)},
    CharacterKey{'?', Shifted(keys::slash)},        CharacterKey{'`', Plain(keys::grave)},
    CharacterKey{'~', Shifted(keys::grave)},        CharacterKey{'[', Plain(keys::left_bracket)},
    CharacterKey{'{', Shifted(keys::left_bracket)}, CharacterKey{'\\', Plain(keys::backslash)},
    CharacterKey{'|', Shifted(keys::backslash)},    CharacterKey{']', Plain(keys::right_bracket)},
    CharacterKey{'}', Shifted(keys::right_bracket)}, CharacterKey{'\'', Plain(keys::apostrophe)},
    CharacterKey{'"', Shifted(keys::apostrophe)},
};
// clang-format on

std::optional<Keystroke> KeystrokeOf(const std::string& character) {
  // The size counts bytes: a character beyond ASCII takes at least two in UTF-8 and leaves here,
  // as does an empty string. A lone broken byte passes, but matches nothing below.
  if (character.size() != 1) return std::nullopt;
  const char c = character[0];
  // Both cases of a letter share one key and differ only in Shift: 'c' and 'C' both give 0x41 + 2
  // = 0x43.
  if (c >= 'a' && c <= 'z') return Plain(static_cast<KeyCode>(keys::letter_a + (c - 'a')));
  if (c >= 'A' && c <= 'Z') return Shifted(static_cast<KeyCode>(keys::letter_a + (c - 'A')));
  if (c >= '0' && c <= '9') return Plain(Digit(c - '0'));
  const auto* found = std::find_if(kOtherKeys.begin(), kOtherKeys.end(),
                                   [c](const CharacterKey& entry) { return entry.character == c; });
  if (found == kOtherKeys.end()) return std::nullopt;
  return found->keystroke;
}

}  // namespace

std::vector<InputEvent> KeystrokesOf(std::string character) {
  const Keystroke keystroke = KeystrokeOf(character).value_or(Plain(keys::no_key_of_its_own));
  std::vector<InputEvent> events;
  // The order matters: Shift encloses the key, and the key encloses its character. "!" gives five
  // events: Shift down, 0x31 down, the character, 0x31 up, Shift up. Tab gives just two, key down
  // and key up.
  if (keystroke.shift) events.push_back(KeyEvent(Kind::key_down, keys::shift));
  events.push_back(KeyEvent(Kind::key_down, keystroke.key));
  // The string may be moved from here, since the lookup that reads it is already done.
  if (!keystroke.key_makes_character) events.push_back(CharacterEvent(std::move(character)));
  events.push_back(KeyEvent(Kind::key_up, keystroke.key));
  if (keystroke.shift) events.push_back(KeyEvent(Kind::key_up, keys::shift));
  return events;
}

}  // namespace host
