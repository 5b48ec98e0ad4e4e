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
// The client area anew from the window's rectangle: WM_NCCALCSIZE asks a window with a frame.
void UpdateClientArea(HWND hwnd);
// WM_SIZE with the client area's width and height.
void SendClientSize(HWND hwnd);

}  // namespace platform::user
