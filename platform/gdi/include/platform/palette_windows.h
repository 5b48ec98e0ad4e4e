// What GDI asks of USER about the windows behind the DCs that realise palettes: whether a
// window's palette goes to the foreground, and whom to tell that the system palette changed.
// GDI knows a DC's window only by its handle; USER says what it means.
#pragma once

#include "win16/types.h"

namespace platform {

struct PaletteWindows {
  // Whether `hwnd`'s palette is realised in the foreground: it has the activation.
  bool (*in_foreground)(HWND hwnd) = nullptr;
  // After a foreground realisation in `hwnd`'s DC changed the system palette.
  void (*system_palette_changed)(HWND hwnd) = nullptr;
};
void SetPaletteWindows(const PaletteWindows& windows);

// The window that a screen DC belongs to (USER's DCs for GetDC, BeginPaint, ...). A DC of
// no window, such as the whole screen's, realises its palettes in the background.
void SetScreenDCWindow(HDC hdc, HWND hwnd);

}  // namespace platform
