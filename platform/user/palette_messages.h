// The messages of a palette device: WM_QUERYNEWPALETTE to a window being activated, and
// WM_PALETTECHANGED to the top-level windows once a foreground realisation changed the
// system palette. On a true-colour display neither is sent.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Tells GDI what it asks of USER about palettes (platform/palette_windows.h); USER does so
// before it makes a DC of a window.
void InstallPaletteWindows();
// `hwnd` is being activated.
void QueryNewPalette(HWND hwnd);

}  // namespace platform::user
