// Window frames as Windows 3.1 draws them: a thin border, a dialog frame, a caption bar with
// the system-menu box; their sizes, where a point falls in them, and their painting.
#pragma once

#include "user/window_tree.h"
#include "win16/user.h"

namespace platform::user {

constexpr int kBorderWidth = 1;
constexpr int kDialogFrameWidth = 4;  // a black line, two of the frame's colour, a black line
constexpr int kCaptionHeight = 20;    // the bar and the line below it

// The parts of a frame, in window coordinates (0, 0 is the window's top left).
struct FrameLayout {
  ScreenRect client;    // what the frame leaves for the client area
  ScreenRect caption;   // the caption bar; empty without WS_CAPTION
  ScreenRect menu_box;  // the system-menu box in the caption; empty without WS_SYSMENU
  int thickness = 0;    // of the border around, in pixels
};

FrameLayout LayoutFrame(DWORD style, DWORD ex_style, int width, int height);
// WM_NCHITTEST's answer for a screen point.
LRESULT HitTestFrame(const Window& window, POINT screen);
// Draws the frame, in the active or inactive colours, through a DC of the whole window.
void PaintFrame(HWND hwnd);

}  // namespace platform::user
