// The root window's coordinates that an X pointer event carries: where the pointer was when
// the event happened, whichever of our windows it reached and wherever that window has moved
// since. SDL hands the raw event on (SDL_SYSWMEVENT) just before the events it makes of it.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace host {

// Asks SDL for the raw events from now on.
void WatchX11Events();
// The pointer's place on the root window in a raw X pointer event (motion, button, crossing);
// nothing for any other event.
std::optional<Point> RootPositionOf(const SDL_SysWMmsg* message);
// The same for the raw events that SDL makes a mouse event of: motion, a button, an entry.
std::optional<Point> MouseEventRootOf(const SDL_SysWMmsg* message);

}  // namespace host
