// Painting by the screen model: update regions, WM_PAINT and the DCs of windows.
#pragma once

#include "user/window_tree.h"
#include "win16/user.h"

namespace platform::user {

// The area (screen coordinates) of the window, and of the children inside it, needs painting.
void InvalidateScreenArea(HWND hwnd, const Region& area, bool erase);
// All of the window and its children needs painting (it appeared, moved or was resized).
void InvalidateWholeWindow(HWND hwnd);
// A window no longer covers `area` (screen coordinates) among the children of `parent`:
// what is seen there now repaints; where it is the desktop, the screen turns black.
void RepaintUncovered(HWND parent, Region area);
bool TakePaintMessage(MSG* msg, HWND filter, UINT first, UINT last);
// Windows moved, appeared or went: the DCs handed out are clipped anew.
void RefreshWindowDCs();
void ReleaseWindowDCs(HWND hwnd);
void ResetPainting();

}  // namespace platform::user
