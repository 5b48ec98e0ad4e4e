/*
 * Translates raw key numbers into key and character events with the compositor's keymap, and
 * repeats held keys itself, since the compositor sends only press and release. Keys mean nothing
 * until set_keymap() has succeeded. The owner passes in the time, asks next_repeat_ms() how long
 * it may sleep and calls repeat_until() when it wakes. All events leave through the sink given at
 * construction.
 */
#include "host/sdl/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

#include "host/input_events.h"
#include "host/sdl/wayland_keys.h"
#include "host/utf8_characters.h"

namespace host {
namespace {

// Wayland's key numbers are the kernel's; XKB's are 8 more.
constexpr uint32_t kXkbOffset = 8;

// Control characters (Return, Backspace, Ctrl with a letter) are keys, not typed text.
bool Printable(const char* text) {
  // Without the cast, the first byte of a character such as é, 0xC3, would be negative where char
  // is signed and would fail the test. Empty text starts with 0 and fails it too.
  const auto first = static_cast<unsigned char>(text[0]);
  return first >= 0x20 && first != 0x7F;
}

}  // namespace

WaylandKeyboard::WaylandKeyboard(Sink sink) : sink_(std::move(sink)), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboard::~WaylandKeyboard() {
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (context_ != nullptr) xkb_context_unref(context_);
}

void WaylandKeyboard::set_keymap(int fd, uint32_t size) {
  void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  // The descriptor is ours to close, whatever happens next; the mapping stays valid without it.
  close(fd);
  if (text == MAP_FAILED || context_ == nullptr) return;
  // The size counts the closing zero byte, which is not part of the keymap's text.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), size - 1,
                                                  XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;  // the keymap before stays
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // The new state starts with no modifiers, until set_modifiers() brings them.
  state_ = xkb_state_new(keymap_);
  repeating_.reset();
}

void WaylandKeyboard::set_modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
  // The state follows only what the compositor reports; key() does not change it. The group goes
  // in as the locked layout.
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandKeyboard::set_repeat(int32_t rate, int32_t delay_ms) {
  repeat_rate_ = rate;
  repeat_delay_ms_ = delay_ms;
  if (rate <= 0) repeating_.reset();
}

void WaylandKeyboard::key(uint32_t evdev_key, bool pressed, uint64_t now_ms) {
  if (state_ == nullptr) return;  // no keymap yet: no key means anything
  if (!pressed) {
    // Letting go of another key does not stop the repeat of the one still held.
    if (repeating_ && repeating_->evdev_key == evdev_key) repeating_.reset();
    if (const KeyCode code = code_of(evdev_key); code != 0) sink_(KeyEvent(InputEvent::Kind::key_up, code));
    return;
  }
  press(evdev_key);
  // Pressing at 1000 with a delay of 600 sets the first repeat for 1600. A new key takes over the
  // repeat, but one that does not repeat, such as Shift, leaves the earlier one going.
  if (repeat_rate_ > 0 && xkb_keymap_key_repeats(keymap_, evdev_key + kXkbOffset))
    repeating_ = Repeat{evdev_key, now_ms + static_cast<uint64_t>(std::max(repeat_delay_ms_, 0))};
}

// Looks at level 0, the key without Shift, in the current layout, so a key has the same code with
// and without Shift. A key with no symbol is translated by its number alone.
KeyCode WaylandKeyboard::code_of(uint32_t evdev_key) const {
  const xkb_keycode_t keycode = evdev_key + kXkbOffset;
  const xkb_keysym_t* symbols = nullptr;
  const int count =
      xkb_keymap_key_get_syms_by_level(keymap_, keycode, xkb_state_key_get_layout(state_, keycode), 0, &symbols);
  return TranslateWaylandKey(evdev_key, count > 0 ? symbols[0] : 0);
}

void WaylandKeyboard::press(uint32_t evdev_key) {
  if (const KeyCode code = code_of(evdev_key); code != 0) sink_(KeyEvent(InputEvent::Kind::key_down, code));
  std::array<char, 64> text{};
  // Here the modifiers do count: Shift gives the capital letter, and Ctrl with A gives the byte
  // 0x01, which is not printable and so stays a key only.
  xkb_state_key_get_utf8(state_, evdev_key + kXkbOffset, text.data(), text.size());
  if (!Printable(text.data())) return;
  for (std::string& character : SplitUtf8Characters(text.data())) sink_(CharacterEvent(std::move(character)));
}

std::optional<uint64_t> WaylandKeyboard::next_repeat_ms() const {
  if (!repeating_) return std::nullopt;
  return repeating_->next_ms;
}

void WaylandKeyboard::repeat_until(uint64_t now_ms) {
  // A rate of 25 a second gives 40 ms; above 1000 the division gives 0, which is raised to 1.
  const uint64_t interval = repeat_rate_ > 0 ? std::max<uint64_t>(1000 / static_cast<uint64_t>(repeat_rate_), 1) : 0;
  if (!repeating_ || interval == 0 || repeating_->next_ms > now_ms) return;
  press(repeating_->evdev_key);
  // A program that was busy for a while gets one repeat for the wait, not a burst of them.
  repeating_->next_ms = std::max(repeating_->next_ms + interval, now_ms + 1);
}

}  // namespace host
