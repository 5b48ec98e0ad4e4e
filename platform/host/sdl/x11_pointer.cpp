/*
 * Gets the X display and window id from SDL, then both positions from one XQueryPointer call.
 */
#include "host/sdl/x11_pointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {

std::optional<X11Pointer> QueryX11Pointer(SDL_Window* window) {
  if (window == nullptr) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Window root = 0;
  Window child = 0;
  X11Pointer pointer;
  unsigned buttons = 0;
  if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &pointer.desktop.x, &pointer.desktop.y,
                     &pointer.in_window.x, &pointer.in_window.y, &buttons))
    return std::nullopt;
  return pointer;
}

}  // namespace host
