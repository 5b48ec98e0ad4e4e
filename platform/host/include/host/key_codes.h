// The key numbers that hosts report (host::KeyCode): the virtual-key numbers of the keyboards
// of the era. Letters and digits are their upper-case ASCII codes ('A' 0x41, '0' 0x30).
#pragma once

#include "host/host.h"

namespace host::keys {

constexpr KeyCode back = 0x08;
constexpr KeyCode tab = 0x09;
constexpr KeyCode enter = 0x0D;  // "Return"
constexpr KeyCode shift = 0x10;
constexpr KeyCode control = 0x11;
constexpr KeyCode alt = 0x12;
constexpr KeyCode pause = 0x13;
constexpr KeyCode caps_lock = 0x14;
constexpr KeyCode escape = 0x1B;
constexpr KeyCode space = 0x20;
constexpr KeyCode page_up = 0x21;
constexpr KeyCode page_down = 0x22;
constexpr KeyCode end = 0x23;
constexpr KeyCode home = 0x24;
constexpr KeyCode left = 0x25;
constexpr KeyCode up = 0x26;
constexpr KeyCode right = 0x27;
constexpr KeyCode down = 0x28;
constexpr KeyCode insert = 0x2D;
constexpr KeyCode delete_key = 0x2E;
constexpr KeyCode digit_0 = 0x30;
constexpr KeyCode letter_a = 0x41;
constexpr KeyCode numpad_0 = 0x60;
constexpr KeyCode multiply = 0x6A;
constexpr KeyCode add = 0x6B;
constexpr KeyCode subtract = 0x6D;
constexpr KeyCode decimal = 0x6E;
constexpr KeyCode divide = 0x6F;
constexpr KeyCode f1 = 0x70;  // F1..F12 follow one by one
constexpr KeyCode num_lock = 0x90;
constexpr KeyCode scroll_lock = 0x91;
// Punctuation keys of a US layout.
constexpr KeyCode semicolon = 0xBA;
constexpr KeyCode equals = 0xBB;
constexpr KeyCode comma = 0xBC;
constexpr KeyCode minus = 0xBD;
constexpr KeyCode period = 0xBE;
constexpr KeyCode slash = 0xBF;
constexpr KeyCode grave = 0xC0;
constexpr KeyCode left_bracket = 0xDB;
constexpr KeyCode backslash = 0xDC;
constexpr KeyCode right_bracket = 0xDD;
constexpr KeyCode apostrophe = 0xDE;
// The key of a typed character that the keyboard has no key of its own for; no real key
// reports it.
constexpr KeyCode no_key_of_its_own = 0xE7;

}  // namespace host::keys
