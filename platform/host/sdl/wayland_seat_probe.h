// SDL 2.26 crashes inside SDL_Init on a Wayland compositor that offers no seat (weston's
// headless backend is one), a fault of SDL fixed in later releases. The host asks the
// compositor first, with a connection of its own, and keeps SDL away from such a one.
#pragma once

namespace host {

enum class WaylandCompositor { absent, with_seat, without_seat };

// The compositor that SDL would connect to ($WAYLAND_DISPLAY, else wayland-0), if any
// answers, and whether it offers a seat.
WaylandCompositor ProbeWaylandCompositor();

}  // namespace host
