/*
 * Reads root-window coordinates out of the raw X events that SDL passes on. WatchX11Events has to
 * come first, since SDL leaves these events off by default.
 */
#include "host/sdl/x11_event_root.h"

#include <SDL_syswm.h>

namespace host {

void WatchX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

std::optional<Point> RootPositionOf(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message->msg.x11.event;
  // XEvent is a union: the type decides which member may be read, and entering and leaving share
  // xcrossing.
  switch (event.type) {
    case MotionNotify: return Point{event.xmotion.x_root, event.xmotion.y_root};
    case ButtonPress:
    case ButtonRelease: return Point{event.xbutton.x_root, event.xbutton.y_root};
    case EnterNotify:
    case LeaveNotify: return Point{event.xcrossing.x_root, event.xcrossing.y_root};
    default: return std::nullopt;
  }
}

std::optional<Point> MouseEventRootOf(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11 || message->msg.x11.event.type == LeaveNotify)
    return std::nullopt;
  return RootPositionOf(message);
}

}  // namespace host
