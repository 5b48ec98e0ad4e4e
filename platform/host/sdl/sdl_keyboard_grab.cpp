#include "host/sdl/sdl_keyboard_grab.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {
namespace {

// A window manager's binding holds the keyboard for a moment; the first picture waits at
// most this long for it, and the waits after it go on asking.
constexpr int kFirstGrabTries = 20;
constexpr Uint32 kFirstGrabPauseMs = 5;

}  // namespace

SdlKeyboardGrab::SdlKeyboardGrab(SDL_Window* window) : window_(window) {
  SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);  // elsewhere than on X11, SDL's way is the only one
  keep();
  for (int tries = 1; !held_ && tries < kFirstGrabTries; ++tries) {
    SDL_Delay(kFirstGrabPauseMs);
    keep();
  }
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
