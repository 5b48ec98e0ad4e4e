// The host of the screen on a Wayland compositor, spoken to directly: one xdg-shell window
// (full-screen for the saver) that shows the screen through shared-memory buffers, the seat's
// pointer and keyboard, and SDL for the sound alone. SDL's own Wayland windows are OpenGL ones,
// which bring Mesa and LLVM into a program that draws with the CPU.
#pragma once

#include <memory>
#include <string>

#include "host/sdl/screen_host.h"
#include "host/sdl/sdl_host.h"

namespace host {

// Whether a run on the display belongs on this host: where SDL would have taken its Wayland
// driver (WAYLAND_DISPLAY set, SDL_VIDEODRIVER naming it before a driver that starts, or
// unset and no X display to open), and the compositor offers a seat.
bool WaylandHostChosen();

// The screen in one window: full-screen where `options` say so, at the window's size unless
// they give one. nullptr, and a sentence for the user in *error, when it cannot open.
std::unique_ptr<ScreenHost> OpenWaylandHost(const SdlWindowOptions& options, std::string* error);

}  // namespace host
