#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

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
  // SDL tries the drivers that SDL_VIDEODRIVER names in turn, else X11 and then Wayland;
  // a compositor without a seat is left out (sdl_video_start.cpp).
  const std::string_view requested = IsSet("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "x11,wayland";
  std::string_view rest = requested;
  while (!rest.empty()) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    const std::string_view name = rest.substr(0, comma);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    if (NamesDriver(name, "x11")) {
      if (XDisplayOpens()) return false;
    } else if (NamesDriver(name, "wayland")) {
      if (CompositorHasSeat()) return true;
    } else if (!name.empty()) {
      return false;  // a driver of SDL's own
    }
  }
  return false;
}

}  // namespace host
