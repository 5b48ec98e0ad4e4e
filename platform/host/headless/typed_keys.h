// How the headless host's keyboard types a character: the keys a US keyboard presses for it.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace host {

// The events of typing one character (UTF-8): its key goes down, the character follows,
// the key comes up, with Shift held around them where the keyboard needs it (capitals, "!",
// "?", ...). Tab, Backspace, Escape and Return are keys alone: the platform makes their
// characters from the keys. A character that the keyboard has no key for (ä, ß, €, a broken
// byte) goes down and up on keys::no_key_of_its_own around the character.
std::vector<InputEvent> KeystrokesOf(std::string character);

}  // namespace host
