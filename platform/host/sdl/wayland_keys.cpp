/*
 * Turns a key of a Wayland keyboard into the host's key code. The symbol that the layout gives the
 * key is tried first, for letters and digits; what those ranges leave goes by the key's number,
 * through the run from F1 to F10 and then a fixed table. It keeps no state, so the result hangs on
 * the two arguments alone.
 */
#include "host/sdl/wayland_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>

#include "host/key_codes.h"

namespace host {
namespace {

struct PlacedKey {
  uint32_t evdev_key;
  KeyCode key;
};

// The right Alt key is missing on purpose: on most layouts it is AltGr, which types "@", "{"
// or a backslash as ordinary text; as Alt it would make those system characters.
// clang-format off
constexpr std::array kPlacedKeys{
    PlacedKey{KEY_ENTER, keys::enter},          PlacedKey{KEY_KPENTER, keys::enter},
    PlacedKey{KEY_ESC, keys::escape},           PlacedKey{KEY_TAB, keys::tab},
    PlacedKey{KEY_SPACE, keys::space},          PlacedKey{KEY_BACKSPACE, keys::back},
    PlacedKey{KEY_DELETE, keys::delete_key},    PlacedKey{KEY_INSERT, keys::insert},
    PlacedKey{KEY_LEFT, keys::left},            PlacedKey{KEY_RIGHT, keys::right},
    PlacedKey{KEY_UP, keys::up},                PlacedKey{KEY_DOWN, keys::down},
    PlacedKey{KEY_HOME, keys::home},            PlacedKey{KEY_END, keys::end},
    PlacedKey{KEY_PAGEUP, keys::page_up},       PlacedKey{KEY_PAGEDOWN, keys::page_down},
    PlacedKey{KEY_LEFTSHIFT, keys::shift},      PlacedKey{KEY_RIGHTSHIFT, keys::shift},
    PlacedKey{KEY_LEFTCTRL, keys::control},     PlacedKey{KEY_RIGHTCTRL, keys::control},
    PlacedKey{KEY_LEFTALT, keys::alt},
    PlacedKey{KEY_PAUSE, keys::pause},          PlacedKey{KEY_CAPSLOCK, keys::caps_lock},
    PlacedKey{KEY_NUMLOCK, keys::num_lock},     PlacedKey{KEY_SCROLLLOCK, keys::scroll_lock},
    PlacedKey{KEY_KPASTERISK, keys::multiply},  PlacedKey{KEY_KPPLUS, keys::add},
    PlacedKey{KEY_KPMINUS, keys::subtract},     PlacedKey{KEY_KPDOT, keys::decimal},
    PlacedKey{KEY_KPSLASH, keys::divide},       PlacedKey{KEY_SEMICOLON, keys::semicolon},
    PlacedKey{KEY_EQUAL, keys::equals},         PlacedKey{KEY_COMMA, keys::comma},
    PlacedKey{KEY_MINUS, keys::minus},          PlacedKey{KEY_DOT, keys::period},
    PlacedKey{KEY_SLASH, keys::slash},          PlacedKey{KEY_GRAVE, keys::grave},
    PlacedKey{KEY_LEFTBRACE, keys::left_bracket}, PlacedKey{KEY_BACKSLASH, keys::backslash},
    PlacedKey{KEY_RIGHTBRACE, keys::right_bracket}, PlacedKey{KEY_APOSTROPHE, keys::apostrophe},
    PlacedKey{KEY_F11, keys::f1 + 10},          PlacedKey{KEY_F12, keys::f1 + 11},
    PlacedKey{KEY_KP0, keys::numpad_0},         PlacedKey{KEY_KP1, keys::numpad_0 + 1},
    PlacedKey{KEY_KP2, keys::numpad_0 + 2},     PlacedKey{KEY_KP3, keys::numpad_0 + 3},
    PlacedKey{KEY_KP4, keys::numpad_0 + 4},     PlacedKey{KEY_KP5, keys::numpad_0 + 5},
    PlacedKey{KEY_KP6, keys::numpad_0 + 6},     PlacedKey{KEY_KP7, keys::numpad_0 + 7},
    PlacedKey{KEY_KP8, keys::numpad_0 + 8},     PlacedKey{KEY_KP9, keys::numpad_0 + 9},
};
// clang-format on

}  // namespace

KeyCode TranslateWaylandKey(uint32_t evdev_key, uint32_t base_symbol) {
  // The symbol has to be tried before the key's place: on a French layout KEY_Q gives "a", so the
  // result is letter_a + 0. On a Dvorak layout KEY_SEMICOLON gives "s" and ends here as a letter,
  // before the table could make it a semicolon.
  if (base_symbol >= XKB_KEY_a && base_symbol <= XKB_KEY_z)
    return static_cast<KeyCode>(keys::letter_a + (base_symbol - XKB_KEY_a));
  // Capitals land on the same codes as small letters: "C" and "c" both give letter_a + 2.
  if (base_symbol >= XKB_KEY_A && base_symbol <= XKB_KEY_Z)
    return static_cast<KeyCode>(keys::letter_a + (base_symbol - XKB_KEY_A));
  // The keypad's digits have keysyms of their own outside this range, so they fall through to the
  // numpad entries of the table.
  if (base_symbol >= XKB_KEY_0 && base_symbol <= XKB_KEY_9)
    return static_cast<KeyCode>(keys::digit_0 + (base_symbol - XKB_KEY_0));
  // These ten keys have consecutive numbers, so KEY_F3 gives f1 + 2. F11 and F12 are numbered
  // apart from them and stand in the table instead.
  if (evdev_key >= KEY_F1 && evdev_key <= KEY_F10) return static_cast<KeyCode>(keys::f1 + (evdev_key - KEY_F1));
  for (const PlacedKey& entry : kPlacedKeys)
    if (entry.evdev_key == evdev_key) return entry.key;
  return 0;
}

}  // namespace host
