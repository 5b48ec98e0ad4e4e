/*
 * Feeds short scripts to the parser and compares the input events or the error that come out. A
 * script line holds a time in milliseconds and an action, and one action may become several
 * events, such as a move, a press and a release. The tables pair a line with its exact events or
 * with part of its message; small helpers build and compare the events. The remaining tests check
 * the order of events across lines and the lookup of single key names.
 */
#include "host/headless/script_parser.h"

#include <gtest/gtest.h>

#include "host/input_events.h"
#include "host/key_codes.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

InputEvent Down(KeyCode key) { return KeyEvent(Kind::key_down, key); }
InputEvent Up(KeyCode key) { return KeyEvent(Kind::key_up, key); }

// Compares every listed field, also those the kind of event does not use, so a stray position on a
// key event fails as well.
bool Same(const InputEvent& got, const InputEvent& want) {
  return got.kind == want.kind && got.x == want.x && got.y == want.y && got.button == want.button &&
         got.key == want.key && got.text == want.text;
}

struct LineCase {
  const char* line;
  std::vector<InputEvent> events;
};

// Each case is a script of one line with no line feed at its end, which the parser has to accept.
// Times are not compared here; the ordering test looks at them.
void ExpectEvents(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptParseResult result = ParseScript(c.line);
    ASSERT_TRUE(result.ok()) << result.error;
    // Must stop the test on a mismatch, since the loop below indexes the result by the expected
    // count.
    ASSERT_EQ(result.events.size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i)
      EXPECT_TRUE(Same(result.events[i].event, c.events[i])) << "event " << i;
  }
}

TEST(ScriptParser, TranslatesEachAction) {
  // Coordinates after a button put a move before the press, so the button acts at that place. A
  // chord presses its modifiers in the order written, then the key, and releases in the opposite
  // order: ctrl+shift+Escape goes down as 0x11, 0x10, 0x1B and up as 0x1B, 0x10, 0x11. keydown and
  // keyup give one half of that each. Names match in either case, as "escape" and "Escape" show. A
  // '#' starts a comment after the arguments of a move or a drag, but in "type a#" it is typed.
  // Lines with only a comment, or nothing, give no events.
  const std::vector<LineCase> cases = {
      {"0 move 10 20", {MoveEvent(10, 20)}},
      {"5 move -3 0   # off the left edge", {MoveEvent(-3, 0)}},
      {"7 down left", {ButtonEvent(Kind::button_down, Button::left)}},
      {"7 up right", {ButtonEvent(Kind::button_up, Button::right)}},
      {"7 click middle",
       {ButtonEvent(Kind::button_down, Button::middle), ButtonEvent(Kind::button_up, Button::middle)}},
      {"7 click left 120 -4",
       {MoveEvent(120, -4), ButtonEvent(Kind::button_down, Button::left), ButtonEvent(Kind::button_up, Button::left)}},
      {"7 down right 3 4", {MoveEvent(3, 4), ButtonEvent(Kind::button_down, Button::right)}},
      {"7 up left 5 6", {MoveEvent(5, 6), ButtonEvent(Kind::button_up, Button::left)}},
      {"7 doubleclick left 8 9",
       {MoveEvent(8, 9), ButtonEvent(Kind::button_down, Button::left), ButtonEvent(Kind::button_up, Button::left),
        ButtonEvent(Kind::button_down, Button::left), ButtonEvent(Kind::button_up, Button::left)}},
      {"7 doubleclick right",
       {ButtonEvent(Kind::button_down, Button::right), ButtonEvent(Kind::button_up, Button::right),
        ButtonEvent(Kind::button_down, Button::right), ButtonEvent(Kind::button_up, Button::right)}},
      {"7 drag left 10 20 30 40 # a selection",
       {MoveEvent(10, 20), ButtonEvent(Kind::button_down, Button::left), MoveEvent(30, 40),
        ButtonEvent(Kind::button_up, Button::left)}},
      {"9 key Return", {Down(0x0D), Up(0x0D)}},
      {"9 key escape", {Down(0x1B), Up(0x1B)}},
      {"9 key F12", {Down(0x7B), Up(0x7B)}},
      {"9 keydown Q", {Down(0x51)}},
      {"9 keyup 7", {Up(0x37)}},
      {"9 key alt+F4", {Down(0x12), Down(0x73), Up(0x73), Up(0x12)}},
      {"9 key ctrl+shift+Escape", {Down(0x11), Down(0x10), Down(0x1B), Up(0x1B), Up(0x10), Up(0x11)}},
      {"9 keydown shift+Tab", {Down(0x10), Down(0x09)}},
      {"9 keyup shift+Tab", {Up(0x09), Up(0x10)}},
      {"9 keydown alt", {Down(0x12)}},
      {"9 keyup Ctrl", {Up(0x11)}},
      {"9 type a#",
       {Down('A'), CharacterEvent("a"), Up('A'), Down(0x10), Down('3'), CharacterEvent("#"), Up('3'), Up(0x10)}},
      {"9 deactivate", {EventOf(Kind::deactivate)}},
      {"9 activate", {EventOf(Kind::activate)}},
      {"  # only a comment", {}},
      {"", {}},
  };
  ExpectEvents(cases);
}

// What `type` makes of one character: the keys of a US keyboard around it.
TEST(ScriptParser, TypesEachCharacterAsTheKeyboardWould) {
  // Shift goes down and up around each character that needs it, not around the whole text: in "Hi"
  // it is released before the i.
  const InputEvent shift_down = Down(keys::shift);
  const InputEvent shift_up = Up(keys::shift);
  // One space separates the action from its text and the rest is typed, so "type" with two spaces
  // after it types one space. The character event comes between the key's press and release. A
  // character of several bytes, such as \xC3\xA4, is one event with all its bytes, and a byte that
  // is not valid UTF-8, such as \xFF, still gets an event of its own.
  const std::vector<LineCase> cases = {
      {"1 type q", {Down('Q'), CharacterEvent("q"), Up('Q')}},
      {"1 type Q", {shift_down, Down('Q'), CharacterEvent("Q"), Up('Q'), shift_up}},
      {"1 type 7", {Down('7'), CharacterEvent("7"), Up('7')}},
      {"1 type  ", {Down(keys::space), CharacterEvent(" "), Up(keys::space)}},
      {"1 type (", {shift_down, Down('9'), CharacterEvent("("), Up('9'), shift_up}},
      {"1 type -", {Down(keys::minus), CharacterEvent("-"), Up(keys::minus)}},
      {"1 type ?", {shift_down, Down(keys::slash), CharacterEvent("?"), Up(keys::slash), shift_up}},
      {"1 type \"", {shift_down, Down(keys::apostrophe), CharacterEvent("\""), Up(keys::apostrophe), shift_up}},
      {"1 type \\", {Down(keys::backslash), CharacterEvent("\\"), Up(keys::backslash)}},
      {"1 type ~", {shift_down, Down(keys::grave), CharacterEvent("~"), Up(keys::grave), shift_up}},
      // The platform makes the character of Tab from its key, as it does for the key action.
      {"1 type \t", {Down(keys::tab), Up(keys::tab)}},
      // No key of a US keyboard types these.
      {"1 type \xC3\xA4", {Down(keys::no_key_of_its_own), CharacterEvent("\xC3\xA4"), Up(keys::no_key_of_its_own)}},
      {"1 type \xE2\x82\xAC",
       {Down(keys::no_key_of_its_own), CharacterEvent("\xE2\x82\xAC"), Up(keys::no_key_of_its_own)}},
      {"1 type \xFF", {Down(keys::no_key_of_its_own), CharacterEvent("\xFF"), Up(keys::no_key_of_its_own)}},
      {"1 type a b",
       {Down('A'), CharacterEvent("a"), Up('A'), Down(keys::space), CharacterEvent(" "), Up(keys::space), Down('B'),
        CharacterEvent("b"), Up('B')}},
      {"1 type Hi",
       {shift_down, Down('H'), CharacterEvent("H"), Up('H'), shift_up, Down('I'), CharacterEvent("i"), Up('I')}},
  };
  ExpectEvents(cases);
}

TEST(ScriptParser, ReportsTheLineAndWhatIsWrong) {
  // The second text is a piece of the message, searched for anywhere in it, so a case may quote
  // only the start. The time with twenty nines is above the largest 64-bit number, about 1.8 x
  // 10^19, and must be refused rather than wrapped. "ctrl+" has a modifier but an empty key name,
  // which the message quotes as ''.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"soon move 1 2", "expected the time in milliseconds, found 'soon'"},
      {"-5 move 1 2", "expected the time in milliseconds"},
      {"99999999999999999999 key A", "expected the time in milliseconds"},
      {"10", "an action must follow the time"},
      {"10 # nothing", "an action must follow the time"},
      {"10 jump", "unknown action 'jump'"},
      {"10 move 1", "move needs X and Y"},
      {"10 move 1 two", "move needs whole numbers, not 'two'"},
      {"10 click", "a button action needs one of left, right or middle"},
      {"10 down thumb", "unknown button 'thumb' (left, right or middle)"},
      {"10 click left 5", "a button action needs one of left, right or middle, and may add X and Y"},
      {"10 click left 5 six", "a button action needs whole numbers, not 'six'"},
      {"10 doubleclick", "a button action needs one of left"},
      {"10 drag left 1 2 3", "drag needs a button, then X and Y where it starts and where it ends"},
      {"10 drag thumb 1 2 3 4", "unknown button 'thumb'"},
      {"10 drag left 1 2 x 4", "drag needs whole numbers, not 'x'"},
      {"10 key Enter", "unknown key 'Enter'"},
      {"10 key F13", "unknown key 'F13'"},
      {"10 key F0", "unknown key 'F0'"},
      {"10 key meta+A", "unknown modifier 'meta' (shift, ctrl or alt)"},
      {"10 key ctrl+", "unknown key ''"},
      {"10 key A B", "a key action needs one key"},
      {"10 type", "type needs the text to type"},
      {"10 deactivate now", "deactivate takes no arguments"},
      {"10 activate again", "activate takes no arguments"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const ScriptParseResult result = ParseScript(std::string("# header\n0 move 1 1\n") + line + "\n20 key A\n");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error_line, 3);
    EXPECT_NE(result.error.find(message), std::string::npos) << result.error;
    // A script is taken whole or not at all: the valid lines around the bad one leave no events
    // behind.
    EXPECT_TRUE(result.events.empty());
  }
}

// What the error quotes reaches a terminal: escape sequences and bytes of no character
// are shown as \xNN, never sent as they are; characters of UTF-8 stay.
TEST(ScriptParser, ErrorsShowBytesThatAreNotPrintableAsEscapes) {
  // The doubled backslashes make the expected text hold a backslash, an x and two digits, not the
  // byte itself. The carriage return in the middle of "jump\rnow" belongs to the word and is
  // quoted; it does not end the line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"10 key \x1B]0;owned\x07", "unknown key '\\x1B]0;owned\\x07'"},
      {"10 jump\rnow", "unknown action 'jump\\x0Dnow'"},
      {"10 move 1 \x7F", "move needs whole numbers, not '\\x7F'"},
      {"\xFF\xFE move 1 1", "expected the time in milliseconds, found '\\xFF\\xFE'"},
      {"10 key Gr\xC3\xBC\xC3\x9F", "unknown key 'Gr\xC3\xBC\xC3\x9F'"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const ScriptParseResult result = ParseScript(line + "\n");
    EXPECT_FALSE(result.ok());
    // Compares from the first quote mark to the end, so the quoted text must match exactly and
    // nothing may follow it. The words before the quote are not compared, as the test above covers
    // them.
    EXPECT_EQ(result.error.substr(result.error.find('\'')), message.substr(message.find('\''))) << result.error;
  }
}

TEST(ScriptParser, OrdersByTimeAndKeepsTheOrderWithinOneTime) {
  // The first line ends in a carriage return and a line feed, which must not become part of the
  // key's name.
  const ScriptParseResult result = ParseScript(
      "300 key A\r\n"
      "100 move 1 1\n"
      "300 key B\n"
      "100 move 2 2\n");
  ASSERT_TRUE(result.ok());
  // Two moves give one event each and two keys give a press and a release each: 2 + 2 x 2 = 6.
  ASSERT_EQ(result.events.size(), 6u);
  EXPECT_EQ(result.events[0].at_ms, 100u);
  EXPECT_EQ(result.events[0].event.x, 1);
  // The two moves differ only in position, so x tells whether the order of the script was kept.
  EXPECT_EQ(result.events[1].event.x, 2);
  EXPECT_EQ(result.events[2].at_ms, 300u);
  EXPECT_EQ(result.events[2].event.key, 'A');
  // The release of A must come before the press of B although all four key events share the time
  // 300. A sort that did not keep equal times in order could put a release before its own press.
  EXPECT_EQ(result.events[3].event.key, 'A');
  EXPECT_EQ(result.events[4].event.key, 'B');
}

TEST(ScriptParser, NamesEveryKeyOfTheScriptLanguage) {
  EXPECT_EQ(ScriptKeyCode("Back"), keys::back);
  EXPECT_EQ(ScriptKeyCode("Delete"), keys::delete_key);
  EXPECT_EQ(ScriptKeyCode("Space"), keys::space);
  EXPECT_EQ(ScriptKeyCode("Home"), keys::home);
  EXPECT_EQ(ScriptKeyCode("End"), keys::end);
  EXPECT_EQ(ScriptKeyCode("Left"), keys::left);
  EXPECT_EQ(ScriptKeyCode("Up"), keys::up);
  EXPECT_EQ(ScriptKeyCode("Right"), keys::right);
  EXPECT_EQ(ScriptKeyCode("Down"), keys::down);
  // The function keys are numbered in a row from here, so F12 is 0x70 + 11 = 0x7B, as the action
  // table expects.
  EXPECT_EQ(ScriptKeyCode("F1"), 0x70);
  // A letter names its key in either case and gives the code of the capital, here 'Z'. A digit
  // gives its own character code.
  EXPECT_EQ(ScriptKeyCode("z"), 0x5A);
  EXPECT_EQ(ScriptKeyCode("0"), 0x30);
  // 0 is the answer for a name that is no key, so no real key may have that code.
  EXPECT_EQ(ScriptKeyCode("!"), 0);
}

}  // namespace
}  // namespace host
