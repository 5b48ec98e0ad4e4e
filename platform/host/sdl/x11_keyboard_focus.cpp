/*
 * Compares the X server's current input focus with the X id behind the SDL window.
 */
#include "host/sdl/x11_keyboard_focus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

bool X11HasKeyboardFocus(SDL_Window* window) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Window focus = None;
  int revert_to = 0;
  XGetInputFocus(info.info.x11.display, &focus, &revert_to);
  // Only an exact match counts: focus on a child window gives false.
  return focus == info.info.x11.window;
}

}  // namespace host
