// SDL's keys by the numbers of the host contract.
#pragma once

#include <SDL.h>

#include "host/host.h"

namespace host {

// The key's number (host/key_codes.h), 0 for a key that has none.
KeyCode TranslateKey(const SDL_Keysym& key);

}  // namespace host
