// What SDL's video drivers can do for a saver. When no display answers, SDL falls back to
// drivers that show nothing (offscreen, dummy); a saver there would be invisible and never
// end, so such a driver is taken only when the environment asks for it by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// A driver that shows nothing on any screen.
bool ShowsNoScreen(std::string_view driver);
// `requested` (SDL_VIDEODRIVER: a driver's name or a comma-separated list of them) names
// `driver`, in any case.
bool NamesDriver(std::string_view requested, std::string_view driver);
// `list` (comma-separated driver names) without `driver`, in any case.
std::string WithoutDriver(std::string_view list, std::string_view driver);
// Whether SDL, trying the drivers that `requested` names in turn (SDL_VIDEODRIVER; empty:
// its own order, X11 before Wayland), would end up on Wayland: it takes X11 where
// `x_display_opens()`, Wayland where `compositor_has_seat()` (one without a seat is left
// out), and a driver of another kind where it comes first. Each question is asked only
// when its driver's turn comes.
bool SdlWouldTakeWayland(std::string_view requested, const std::function<bool()>& x_display_opens,
                         const std::function<bool()>& compositor_has_seat);
// A driver that knows where the pointer is before it has entered one of our windows.
bool KnowsPointerOutsideWindows(std::string_view driver);
// Tells the user that no display was found and where SDL looked (DISPLAY, WAYLAND_DISPLAY),
// and whether the compositor there was passed over for offering no seat.
std::string NoDisplayMessage(bool seatless_compositor = false);
// Why the compositor that WAYLAND_DISPLAY names (or wayland-0) is no display for SDL.
std::string SeatlessCompositorMessage();

}  // namespace host
