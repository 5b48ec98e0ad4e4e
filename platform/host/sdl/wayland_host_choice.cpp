#include <X11/Xlib.h>

#include <cstdlib>

#include "host/sdl/library_messages.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/wayland_host.h"
#include "host/sdl/wayland_seat_probe.h"

namespace host {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL's X11 driver starts wherever it can open the display.
bool XDisplayOpens() {
  if (!IsSet("DISPLAY")) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

bool CompositorHasSeat() {
  const QuietWaylandProbe quiet;  // a compositor that is not there is no news
  return ProbeWaylandCompositor() == WaylandCompositor::with_seat;
}

}  // namespace

bool WaylandHostChosen() {
  if (!IsSet("WAYLAND_DISPLAY")) return false;
  return SdlWouldTakeWayland(IsSet("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "", XDisplayOpens,
                             CompositorHasSeat);
}

}  // namespace host
