// The image file picker: the common open-file dialog, centred and coloured like the
// configuration dialog, and the routine that centres a window on the screen.
#pragma once

#include "win16/windows.h"

// Centres `hWnd` on the desktop, then moves it `top` pixels down; its size stays.
void cwCenter(HWND hWnd, int16_t top);

extern const char szFilterSpec[128];
extern OPENFILENAME ofn;  // filled afresh by every FileOpen

// Runs the open-file dialog for szFileName, owned by `hwndOwner`.
void FileOpen(HWND hwndOwner);
