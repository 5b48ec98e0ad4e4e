#include "host/sdl/sdl_keyboard_grab.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

SdlKeyboardGrab::SdlKeyboardGrab(SDL_Window* window) : window_(window) {
  SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);  // elsewhere than on X11, SDL's way is the only one
}

void SdlKeyboardGrab::keep() {
  if (held_) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) {
    held_ = true;
    return;
  }
  // Asking again for a grab that this client holds already is granted at once.
  held_ = XGrabKeyboard(info.info.x11.display, info.info.x11.window, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
          GrabSuccess;
}

}  // namespace host
