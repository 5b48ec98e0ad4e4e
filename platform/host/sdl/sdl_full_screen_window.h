// A window that covers one display, for the saver. On X11 it is made without SDL's own
// full-screen switch: SDL maps the window first and then asks the window manager, waiting
// 100 ms for the window to change, which on a bare X server it never does (a tenth of a
// second before the first frame, at every start). Here the window is made at the display's
// place and size, without a frame, and asks for full-screen in its _NET_WM_STATE before it is
// mapped, which window managers honour as they map it. Elsewhere (Wayland) SDL's full-screen
// window is made as before.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

// nullptr when SDL cannot make it (SDL_GetError says why).
SDL_Window* CreateFullScreenWindow(const std::string& title, const SDL_Rect& display);

}  // namespace host
