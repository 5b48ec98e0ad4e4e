/*
 * Turns the text of an input script into timed events. ParseScript cuts it into lines, takes the
 * time and the action off the front of each, and hands what remains to a LineParser, which appends
 * to a list made for that line alone. Errors travel as text, an empty one meaning success, and the
 * first one ends the parse and drops the events gathered so far. The events are sorted by time at
 * the end, so the lines may stand in any order.
 */
#include "host/headless/script_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "host/headless/typed_keys.h"
#include "host/input_events.h"
#include "host/key_codes.h"
#include "host/utf8_characters.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

// The words of a script (actions, keys, buttons) are ASCII and taken in any case.
bool EqualIgnoringCase(std::string_view first, std::string_view second) {
  // Maps only A to Z, whatever the locale; bytes of UTF-8 characters compare as they are.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Texts of different lengths are unequal, so a mere beginning of a name does not match.
  return std::ranges::equal(first, second, [&](char a, char b) { return lower(a) == lower(b); });
}

struct NamedKey {
  std::string_view name;
  KeyCode code;
};

constexpr std::array kNamedKeys{
    NamedKey{"Return", keys::enter}, NamedKey{"Escape", keys::escape}, NamedKey{"Tab", keys::tab},
    NamedKey{"Space", keys::space},  NamedKey{"Back", keys::back},     NamedKey{"Delete", keys::delete_key},
    NamedKey{"Left", keys::left},    NamedKey{"Right", keys::right},   NamedKey{"Up", keys::up},
    NamedKey{"Down", keys::down},    NamedKey{"Home", keys::home},     NamedKey{"End", keys::end},
};

constexpr std::array kModifiers{
    NamedKey{"shift", keys::shift},
    NamedKey{"ctrl", keys::control},
    NamedKey{"alt", keys::alt},
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The whole text must be a number that fits the type: "12a" stops short of the end and is refused,
// as are a leading '+' and an overflow. A minus sign passes for int but not for the unsigned time.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the first blank-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  // An empty word means that only blanks were left, which is how callers see the end of the line.
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(start, end - start);
  // The blank behind the word stays in `rest`. Type() relies on this, as it drops exactly one
  // character before the text.
  rest.remove_prefix(end);
  return word;
}

// Parses one line's action into events. A line that fails halfway may already have appended some,
// so the caller must discard the list when it gets an error.
class LineParser {
 public:
  explicit LineParser(std::vector<InputEvent>& out) : out_(out) {}

  // Parses one action with its arguments; returns an error text, empty when it is good.
  std::string Parse(std::string_view action, std::string_view rest) {
    // Must come before the comment is cut off and the words are split: for this action '#' and
    // repeated blanks are part of the text.
    if (action == "type") return Type(rest);
    // A '#' starts a comment even inside a word: "left#1" leaves "left".
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::vector<std::string_view> args;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) args.push_back(word);

    if (action == "move") return Move(args);
    if (action == "down") return Buttons(args, {Kind::button_down});
    if (action == "up") return Buttons(args, {Kind::button_up});
    if (action == "click") return Buttons(args, {Kind::button_down, Kind::button_up});
    if (action == "doubleclick")
      return Buttons(args, {Kind::button_down, Kind::button_up, Kind::button_down, Kind::button_up});
    if (action == "drag") return Drag(args);
    if (action == "key") return Key(args, true, true);
    if (action == "keydown") return Key(args, true, false);
    if (action == "keyup") return Key(args, false, true);
    if (action == "deactivate" || action == "activate") {
      if (!args.empty()) return std::string(action) + " takes no arguments";
      out_.push_back(EventOf(action == "activate" ? Kind::activate : Kind::deactivate));
      return {};
    }
    return "unknown action '" + std::string(action) + "'";
  }

 private:
  // X and Y at `args[first]` and the word after it.
  std::optional<std::string> Position(const std::vector<std::string_view>& args, std::size_t first,
                                      const char* action) {
    // Callers check the number of arguments first, as both places are read unchecked.
    const auto x = ParseNumber<int>(args[first]);
    const auto y = ParseNumber<int>(args[first + 1]);
    // Names the first of the two that is wrong: X if it is bad, otherwise Y.
    if (!x || !y)
      return std::string(action) + " needs whole numbers, not '" + std::string(x ? args[first + 1] : args[first]) + "'";
    out_.push_back(MoveEvent(*x, *y));
    return std::nullopt;
  }

  std::string Move(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return "move needs X and Y";
    // Position() gives no value on success, which becomes the empty text that means success here.
    return Position(args, 0, "move").value_or("");
  }

  static std::optional<Button> ButtonNamed(std::string_view name) {
    if (EqualIgnoringCase(name, "left")) return Button::left;
    if (EqualIgnoringCase(name, "right")) return Button::right;
    if (EqualIgnoringCase(name, "middle")) return Button::middle;
    return std::nullopt;
  }

  static std::string UnknownButton(std::string_view name) {
    return "unknown button '" + std::string(name) + "' (left, right or middle)";
  }

  // "click left" at the current position, "click left 120 80" there.
  std::string Buttons(const std::vector<std::string_view>& args, std::initializer_list<Kind> kinds) {
    if (args.size() != 1 && args.size() != 3)
      return "a button action needs one of left, right or middle, and may add X and Y";
    const std::optional<Button> button = ButtonNamed(args[0]);
    if (!button) return UnknownButton(args[0]);
    // The move goes out before the button events, so that they happen at the new position.
    if (args.size() == 3)
      if (auto error = Position(args, 1, "a button action")) return *error;
    for (const Kind kind : kinds) out_.push_back(ButtonEvent(kind, *button));
    return {};
  }

  // "drag left X1 Y1 X2 Y2": the button goes down at the first point and up at the second.
  std::string Drag(const std::vector<std::string_view>& args) {
    if (args.size() != 5) return "drag needs a button, then X and Y where it starts and where it ends";
    const std::optional<Button> button = ButtonNamed(args[0]);
    if (!button) return UnknownButton(args[0]);
    if (auto error = Position(args, 1, "drag")) return *error;
    out_.push_back(ButtonEvent(Kind::button_down, *button));
    // The press is already in the list if the second point is bad; ParseScript drops the line's
    // events on an error.
    if (auto error = Position(args, 3, "drag")) return *error;
    out_.push_back(ButtonEvent(Kind::button_up, *button));
    return {};
  }

  // "shift+ctrl+F4": the modifiers go down before the key and come up after it.
  std::string Key(const std::vector<std::string_view>& args, bool press, bool release) {
    if (args.size() != 1) return "a key action needs one key";
    std::string_view spec = args[0];
    std::vector<KeyCode> modifiers;
    // Each turn takes one modifier off the front: "shift+ctrl+F4" stores shift, then ctrl, and
    // leaves "F4". A trailing '+' leaves an empty name, which is then refused as an unknown key.
    for (auto plus = spec.find('+'); plus != std::string_view::npos; plus = spec.find('+')) {
      const std::string_view prefix = spec.substr(0, plus);
      const auto modifier = std::find_if(kModifiers.begin(), kModifiers.end(),
                                         [&](const NamedKey& named) { return EqualIgnoringCase(named.name, prefix); });
      if (modifier == kModifiers.end()) return "unknown modifier '" + std::string(prefix) + "' (shift, ctrl or alt)";
      modifiers.push_back(modifier->code);
      spec.remove_prefix(plus + 1);
    }
    const KeyCode key = ScriptKeyCode(spec);
    if (key == 0) return "unknown key '" + std::string(spec) + "'";
    // With `keydown` only this half runs, so the key and its modifiers stay down until a `keyup`
    // releases them.
    if (press) {
      for (const KeyCode modifier : modifiers) out_.push_back(KeyEvent(Kind::key_down, modifier));
      out_.push_back(KeyEvent(Kind::key_down, key));
    }
    if (release) {
      out_.push_back(KeyEvent(Kind::key_up, key));
      // Released in reverse, the last one pressed first: shift, ctrl, F4 down, then F4, ctrl,
      // shift up.
      for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) out_.push_back(KeyEvent(Kind::key_up, *m));
    }
    return {};
  }

  // The rest of the line after one blank, '#' included: it is the text typed.
  std::string Type(std::string_view rest) {
    // Drops the one blank that NextWord() left behind the action; with two blanks there, the
    // second is typed.
    if (!rest.empty()) rest.remove_prefix(1);
    if (rest.empty()) return "type needs the text to type";
    for (std::string& character : SplitUtf8Characters(rest))
      for (InputEvent& event : KeystrokesOf(std::move(character))) out_.push_back(std::move(event));
    return {};
  }

  std::vector<InputEvent>& out_;
};

}  // namespace

KeyCode ScriptKeyCode(std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (EqualIgnoringCase(named.name, name)) return named.code;
  for (const NamedKey& named : kModifiers)  // alone, e.g. `keydown alt` held while typing
    if (EqualIgnoringCase(named.name, name)) return named.code;
  // "a" and "A" give the same code, and no shift is added: a script has to ask for "shift+a". The
  // sums here rely on the codes of letters, digits and function keys each running without gaps.
  if (name.size() == 1) {
    const char c = Upper(name[0]);
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(keys::letter_a + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(keys::digit_0 + (c - '0'));
  }
  // A lone "F" has already been taken as the letter.
  if (name.size() >= 2 && Upper(name[0]) == 'F') {
    const auto number = ParseNumber<int>(name.substr(1));
    // "F12" gives f1 + 11. The test for '0' refuses "F01", which would otherwise parse as 1.
    if (number && *number >= 1 && *number <= 12 && name[1] != '0')
      return static_cast<KeyCode>(keys::f1 + (*number - 1));
  }
  return 0;
}

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack its newline; `newline + 1` would then wrap to 0, and the loop would
    // never end.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Takes the '\r' off lines that end in "\r\n"; it is no blank here and would stick to the last
    // word or be typed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view rest = line;
    const std::string_view time = NextWord(rest);
    // Such lines produce nothing but have been counted, so the line number of an error matches the
    // script.
    if (time.empty() || time.front() == '#') continue;
    const auto at_ms = ParseNumber<uint64_t>(time);
    std::string_view action = NextWord(rest);
    std::vector<InputEvent> events;
    std::string error;
    if (!at_ms)
      error = "expected the time in milliseconds, found '" + std::string(time) + "'";
    else if (action.empty() || action.front() == '#')
      error = "an action must follow the time";
    else
      error = LineParser(events).Parse(action, rest);
    if (!error.empty()) {
      // A script is taken whole or not at all: the good lines before the bad one are dropped too.
      result.events.clear();
      result.error_line = line_number;
      result.error = PrintableText(error);
      return result;
    }
    // All events of a line share its time: "50 click left" gives a press and a release, both at
    // 50.
    for (InputEvent& event : events) result.events.push_back({*at_ms, std::move(event)});
  }
  // The sort has to be stable: events of equal time must keep their order, or a click's release
  // could come before its press.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_ms < b.at_ms; });
  return result;
}

}  // namespace host
