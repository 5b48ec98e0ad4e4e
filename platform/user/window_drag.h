// Moving a window by its caption, with the mouse or the arrow keys.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Runs until the move ends: with the mouse, when the button is let go; by keyboard, with
// Return or a click. Escape puts the window back. Other windows' messages are dispatched.
void DragWindow(HWND hwnd, bool with_mouse);

}  // namespace platform::user
