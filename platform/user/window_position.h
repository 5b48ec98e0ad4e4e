// Changes of a window's place on the screen, with the repainting and the mouse and
// activation changes that follow them.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Raises the window above its siblings and repaints what of it was covered.
void RaiseWindow(HWND hwnd);
// Puts a top-level window below the others of its kind and repaints what it uncovered.
void LowerWindow(HWND hwnd);
// Makes the window visible or invisible without messages of its own.
void SetShown(HWND hwnd, bool shown);

}  // namespace platform::user
