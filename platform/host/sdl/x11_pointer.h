// Where the pointer is, asked of the X server at the moment of asking: on the desktop (the
// root window's coordinates) and over one of our windows. Both come from one answer, so they
// agree with each other whatever the window manager is doing to the window, whereas SDL's
// event coordinates are relative to wherever the window was when the event was made.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace host {

struct X11Pointer {
  Point desktop;    // the root window's coordinates
  Point in_window;  // relative to the window's own corner, as it is placed now
};

// Nothing when `window` is not an X11 window, or the pointer is on another X screen.
std::optional<X11Pointer> QueryX11Pointer(SDL_Window* window);

}  // namespace host
