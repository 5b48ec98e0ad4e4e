// Where the screen shows in a window that may be larger than it: each screen pixel as a
// block of window pixels (nearest neighbour), the picture centred with black around it.
// The same mapping places the picture, the parts of it that changed, and the pointer.
#pragma once

#include "host/host.h"

namespace host {

// What two rectangles share; empty (width or height 0 or less) where they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
inline bool IsEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

class ScreenPlacement {
 public:
  ScreenPlacement() = default;
  // A `screen_width` x `screen_height` screen in a window of the given size, as large as it
  // fits: at a whole scale, or at any scale that keeps its shape.
  ScreenPlacement(int screen_width, int screen_height, int window_width, int window_height, bool whole_scale);

  // The window's pixels that show the screen's.
  Rect shown() const { return shown_; }
  // The screen shows each of its pixels as one window pixel, at the window's corner.
  bool one_to_one() const;
  // The window pixels that show `screen_rect` (screen pixels within the screen): rectangles
  // next to each other on the screen are next to each other in the window.
  Rect to_window(const Rect& screen_rect) const;
  // The screen pixel that a window pixel shows; the nearest one outside the picture.
  Point to_screen(int window_x, int window_y) const;
  // The screen pixel's column and row that window column `window_x` and row `window_y` show,
  // within the picture (`shown()`).
  int column_of(int window_x) const;
  int row_of(int window_y) const;

 private:
  int window_x_of(int screen_x) const;
  int window_y_of(int screen_y) const;

  // Until placed, a screen of one pixel in the window's corner.
  int screen_width_ = 1;
  int screen_height_ = 1;
  Rect shown_{0, 0, 1, 1};
};

}  // namespace host
