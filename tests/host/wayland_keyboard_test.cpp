// The Wayland host's keyboard: keys and typed characters by a real US keymap, and the repeat.
#include "host/sdl/wayland_keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/key_codes.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

// The keymap that a compositor hands over: a US layout's text in a file.
class UsKeymap {
 public:
  // The keymap stays null if the layout's data is not installed. Ask ready() before file() or
  // mask(), which both need a keymap.
  UsKeymap() {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  ~UsKeymap() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  bool ready() const { return keymap_ != nullptr; }
  // A descriptor of the keymap's text, and its size with the closing zero.
  int file(uint32_t* size) const {
    // The library allocates this text and the caller has to free it, as happens below once it is
    // written.
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    *size = static_cast<uint32_t>(std::strlen(text) + 1);
    // A file in memory that needs no path and no clean-up on disk. The descriptor passes to the
    // caller; the fixture hands it on to set_keymap() and does not close it itself. After the
    // write the file offset stands at the end, which does not matter to a reader that maps the
    // file.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    EXPECT_EQ(write(fd, text, *size), static_cast<ssize_t>(*size));
    std::free(text);
    return fd;
  }
  // The modifier's index is its bit: index 2 gives the mask 4. The name must exist in the keymap,
  // as the index for an unknown one is far too large to shift by.
  uint32_t mask(const char* modifier) const { return 1u << xkb_keymap_mod_get_index(keymap_, modifier); }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

// Keeps the events in the order they came and picks them out by kind. Releases show up only in
// events itself.
struct Typed {
  std::vector<InputEvent> events;
  std::vector<KeyCode> downs() const {
    std::vector<KeyCode> keys;
    for (const InputEvent& event : events)
      if (event.kind == Kind::key_down) keys.push_back(event.key);
    return keys;
  }
  std::string text() const {
    std::string all;
    for (const InputEvent& event : events)
      if (event.kind == Kind::character) all += event.text;
    return all;
  }
};

class WaylandKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(us_.ready()) << "no US keymap (xkb-data)";
    uint32_t size = 0;
    const int fd = us_.file(&size);
    keyboard_.set_keymap(fd, size);
  }

  UsKeymap us_;
  // Declared before the keyboard, whose callback writes into it: members are destroyed in reverse
  // order, so the list outlives the keyboard.
  Typed typed_;
  WaylandKeyboard keyboard_{[this](InputEvent event) { typed_.events.push_back(std::move(event)); }};
};

TEST_F(WaylandKeyboardTest, KeysGiveTheirCodesAndPrintableOnesTheirCharacters) {
  // Key and text are checked apart, because a key may give a code without a character, as Enter
  // does, or neither, as the right Alt does.
  struct Case {
    uint32_t evdev_key;
    const char* modifier;  // held, or nullptr
    KeyCode key;           // 0: no key_down
    const char* text;
  };
  const Case cases[] = {
      {KEY_A, nullptr, keys::letter_a, "a"},
      {KEY_A, XKB_MOD_NAME_SHIFT, keys::letter_a, "A"},
      {KEY_A, XKB_MOD_NAME_CTRL, keys::letter_a, ""},  // a control character is no text
      {KEY_1, XKB_MOD_NAME_SHIFT, keys::digit_0 + 1, "!"},
      {KEY_ENTER, nullptr, keys::enter, ""},
      {KEY_BACKSPACE, nullptr, keys::back, ""},
      {KEY_ESC, nullptr, keys::escape, ""},
      {KEY_SPACE, nullptr, keys::space, " "},
      {KEY_SEMICOLON, nullptr, keys::semicolon, ";"},
      {KEY_F1, nullptr, keys::f1, ""},
      {KEY_F12, nullptr, keys::f1 + 11, ""},
      {KEY_KP7, nullptr, keys::numpad_0 + 7, ""},  // Num Lock off: Home
      {KEY_LEFTALT, nullptr, keys::alt, ""},
      {KEY_RIGHTALT, nullptr, 0, ""},  // AltGr on most layouts
  };
  for (const Case& c : cases) {
    typed_.events.clear();
    // Set anew for each case, so a Shift from one case does not reach the next: a case without a
    // modifier sets the mask back to 0.
    keyboard_.set_modifiers(c.modifier != nullptr ? us_.mask(c.modifier) : 0, 0, 0, 0);
    keyboard_.key(c.evdev_key, true, 0);
    keyboard_.key(c.evdev_key, false, 0);
    const std::vector<KeyCode> expected_downs = c.key != 0 ? std::vector<KeyCode>{c.key} : std::vector<KeyCode>{};
    EXPECT_EQ(typed_.downs(), expected_downs) << "key " << c.evdev_key;
    EXPECT_EQ(typed_.text(), c.text) << "key " << c.evdev_key;
    // The release must be the last event, and a key without a code must not report a release
    // either.
    const bool released = !typed_.events.empty() && typed_.events.back().kind == Kind::key_up;
    EXPECT_EQ(released, c.key != 0) << "key " << c.evdev_key;
  }
}

TEST_F(WaylandKeyboardTest, AHeldKeyRepeatsAsTheCompositorAsks) {
  keyboard_.set_repeat(25, 600);  // every 40 ms after 600
  keyboard_.key(KEY_A, true, 1000);
  // Pressed at 1000 with a delay of 600, the key is first due at 1600. A time of 1599 must still
  // give nothing, and 1600 itself already counts.
  EXPECT_EQ(keyboard_.next_repeat_ms(), 1600u);
  keyboard_.repeat_until(1599);
  EXPECT_EQ(typed_.text(), "a");
  keyboard_.repeat_until(1600);
  EXPECT_EQ(typed_.text(), "aa");
  // A repeat is a full key press: it brings another key_down along with the character.
  EXPECT_EQ(typed_.downs().size(), 2u);
  EXPECT_EQ(keyboard_.next_repeat_ms(), 1640u);
  // A program that was busy for a second gets one repeat, not twenty-five.
  keyboard_.repeat_until(2640);
  EXPECT_EQ(typed_.text(), "aaa");
  // The next repeat must lie after the time just handled. If it were still in the past, the missed
  // repeats would follow one by one.
  EXPECT_GT(*keyboard_.next_repeat_ms(), 2640u);
  keyboard_.key(KEY_A, false, 2650);
  // With no key held there is no time to wake up for, which nullopt says.
  EXPECT_EQ(keyboard_.next_repeat_ms(), std::nullopt);
}

// Two separate reasons for silence: Shift is a key that does not repeat at any rate, and a rate of
// 0 switches repeating off even for a letter. That rate must not be divided by.
TEST_F(WaylandKeyboardTest, ModifiersAndARateOfNothingRepeatNothing) {
  keyboard_.set_repeat(25, 600);
  keyboard_.key(KEY_LEFTSHIFT, true, 0);
  EXPECT_EQ(keyboard_.next_repeat_ms(), std::nullopt);
  keyboard_.set_repeat(0, 600);
  keyboard_.key(KEY_A, true, 0);
  EXPECT_EQ(keyboard_.next_repeat_ms(), std::nullopt);
}

// A plain test without the fixture, whose set-up would already have loaded a keymap. Until there
// is one, a key number cannot be turned into a symbol, so the press is dropped.
TEST(WaylandKeyboard, KeysBeforeAKeymapMeanNothing) {
  std::vector<InputEvent> events;
  WaylandKeyboard keyboard([&](InputEvent event) { events.push_back(std::move(event)); });
  keyboard.key(KEY_A, true, 0);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace host
