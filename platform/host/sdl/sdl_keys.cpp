/*
 * Turns an SDL key into the host's key number. TranslateKey() tries the layout's symbol first, for
 * letters and digits, then the key's physical place: function keys and the number pad by
 * arithmetic, the others through the table kScancodeKeys.
 */
#include "host/sdl/sdl_keys.h"

#include <array>

#include "host/key_codes.h"

namespace host {
namespace {

// One row of the table: a physical key and the number it yields. Several rows may yield the same
// number, as both Shift keys do, so the side is lost.
struct ScancodeKey {
  SDL_Scancode scancode;
  KeyCode key;
};

// Keys whose place on the keyboard names them; letters and digits go by the layout instead.
// The right Alt key is missing on purpose: on most layouts it is AltGr, which types "@", "{"
// or a backslash as ordinary text; as Alt it would make those system characters.
// clang-format off
constexpr std::array kScancodeKeys{
    ScancodeKey{SDL_SCANCODE_RETURN, keys::enter},        ScancodeKey{SDL_SCANCODE_KP_ENTER, keys::enter},
    ScancodeKey{SDL_SCANCODE_ESCAPE, keys::escape},       ScancodeKey{SDL_SCANCODE_TAB, keys::tab},
    ScancodeKey{SDL_SCANCODE_SPACE, keys::space},         ScancodeKey{SDL_SCANCODE_BACKSPACE, keys::back},
    ScancodeKey{SDL_SCANCODE_DELETE, keys::delete_key},   ScancodeKey{SDL_SCANCODE_INSERT, keys::insert},
    ScancodeKey{SDL_SCANCODE_LEFT, keys::left},           ScancodeKey{SDL_SCANCODE_RIGHT, keys::right},
    ScancodeKey{SDL_SCANCODE_UP, keys::up},               ScancodeKey{SDL_SCANCODE_DOWN, keys::down},
    ScancodeKey{SDL_SCANCODE_HOME, keys::home},           ScancodeKey{SDL_SCANCODE_END, keys::end},
    ScancodeKey{SDL_SCANCODE_PAGEUP, keys::page_up},      ScancodeKey{SDL_SCANCODE_PAGEDOWN, keys::page_down},
    ScancodeKey{SDL_SCANCODE_LSHIFT, keys::shift},        ScancodeKey{SDL_SCANCODE_RSHIFT, keys::shift},
    ScancodeKey{SDL_SCANCODE_LCTRL, keys::control},       ScancodeKey{SDL_SCANCODE_RCTRL, keys::control},
    ScancodeKey{SDL_SCANCODE_LALT, keys::alt},
    ScancodeKey{SDL_SCANCODE_PAUSE, keys::pause},         ScancodeKey{SDL_SCANCODE_CAPSLOCK, keys::caps_lock},
    ScancodeKey{SDL_SCANCODE_NUMLOCKCLEAR, keys::num_lock}, ScancodeKey{SDL_SCANCODE_SCROLLLOCK, keys::scroll_lock},
    ScancodeKey{SDL_SCANCODE_KP_MULTIPLY, keys::multiply}, ScancodeKey{SDL_SCANCODE_KP_PLUS, keys::add},
    ScancodeKey{SDL_SCANCODE_KP_MINUS, keys::subtract},   ScancodeKey{SDL_SCANCODE_KP_PERIOD, keys::decimal},
    ScancodeKey{SDL_SCANCODE_KP_DIVIDE, keys::divide},    ScancodeKey{SDL_SCANCODE_SEMICOLON, keys::semicolon},
    ScancodeKey{SDL_SCANCODE_EQUALS, keys::equals},       ScancodeKey{SDL_SCANCODE_COMMA, keys::comma},
    ScancodeKey{SDL_SCANCODE_MINUS, keys::minus},         ScancodeKey{SDL_SCANCODE_PERIOD, keys::period},
    ScancodeKey{SDL_SCANCODE_SLASH, keys::slash},         ScancodeKey{SDL_SCANCODE_GRAVE, keys::grave},
    ScancodeKey{SDL_SCANCODE_LEFTBRACKET, keys::left_bracket}, ScancodeKey{SDL_SCANCODE_BACKSLASH, keys::backslash},
    ScancodeKey{SDL_SCANCODE_RIGHTBRACKET, keys::right_bracket}, ScancodeKey{SDL_SCANCODE_APOSTROPHE, keys::apostrophe},
};
// clang-format on

}  // namespace

// The order of the tests matters. On a French keyboard the key at the semicolon's place types "m":
// its symbol is caught here as a letter before the table could call it a semicolon.
KeyCode TranslateKey(const SDL_Keysym& key) {
  // Counts on the host's letters being numbered in a row, as SDL's are: "c" is letter_a + 2. The
  // digits, function keys and number pad below rely on the same.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<KeyCode>(keys::letter_a + (key.sym - SDLK_a));
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<KeyCode>(keys::digit_0 + (key.sym - SDLK_0));
  // F13 and above are outside this range and have no row in the table, so they give 0.
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(keys::f1 + (key.scancode - SDL_SCANCODE_F1));
  // SDL numbers the pad's keys 1 to 9 and puts 0 after them, so 0 needs its own test. KP_5 is 4
  // past KP_1 and gives numpad_0 + 5.
  if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9)
    return static_cast<KeyCode>(keys::numpad_0 + 1 + (key.scancode - SDL_SCANCODE_KP_1));
  if (key.scancode == SDL_SCANCODE_KP_0) return keys::numpad_0;
  for (const ScancodeKey& entry : kScancodeKeys)
    if (entry.scancode == key.scancode) return entry.key;
  // SdlHost::translate() sends no key event for 0.
  return 0;
}

}  // namespace host
