// Whether a window has the keyboard, asked of the X server at the moment of asking. SDL's own
// record follows the focus events, which come later: a window that the X server has just
// given the keyboard may not have it yet for SDL.
#pragma once

#include <SDL.h>

namespace host {

// False when `window` is not an X11 window.
bool X11HasKeyboardFocus(SDL_Window* window);

}  // namespace host
