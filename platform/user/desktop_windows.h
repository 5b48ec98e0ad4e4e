// The top-level windows as the host sees them, for a host that shows each one in a window
// of its own on the desktop, and what the desktop does to those windows: moves them, gives
// them the keyboard, asks them to close.
#pragma once

#include <cstdint>

namespace platform::user {

// Tells the host which top-level windows can be seen, in z-order, where they lie and which
// is active, when that changed since it was last told (or it asked to be told again).
void ArrangeHostWindows();
// The desktop moved window `id`'s top left to `x`, `y` on the screen.
void MoveByDesktop(uint32_t id, int x, int y);
// The desktop gave window `id` the keyboard. A window that a modal one disables hands it
// on to that one, as a click on it would.
void ActivateByDesktop(uint32_t id);
// The desktop asks window `id` to close, as the Close of its system menu does.
void CloseByDesktop(uint32_t id);
void ResetHostWindows();

}  // namespace platform::user
