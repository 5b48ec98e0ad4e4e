/*
 * Works out where a scaled screen lies in a window and maps pixels both ways in integer
 * arithmetic. The constructor settles the picture's rectangle; window_x_of and window_y_of find
 * where a screen pixel begins, and column_of and row_of find the screen pixel under a window
 * pixel. Both directions use the same pixel-centre rule, so a damaged part covers just the window
 * pixels that show it.
 */
#include "host/sdl/sdl_screen_placement.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

// C++ division rounds towards zero, which is wrong left of or above the picture: -1 / 4 gives 0,
// but the floor is -1. The divisor must be positive.
int64_t FloorDiv(int64_t n, int64_t d) { return n / d - ((n % d != 0) && (n < 0)); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// Window pixel d of a picture `shown` pixels wide shows screen pixel floor((d + 1/2) *
// screen / shown): the one under its centre. Screen column a then starts at the first
// window pixel whose centre lies at or past a.
int EdgeOf(int64_t a, int64_t screen, int64_t shown) {
  // This solves (2d + 1) * screen >= 2 * a * shown for the smallest d. For 3 pixels shown on 5,
  // the edges of 0, 1, 2 and 3 are 0, 2, 3 and 5.
  return static_cast<int>(CeilDiv(2 * a * shown - screen, 2 * screen));
}
int PixelUnder(int64_t d, int64_t screen, int64_t shown) {
  // In the same case, window pixels 0 to 4 show screen pixels 0, 0, 1, 2, 2, which agrees with
  // those edges.
  return static_cast<int>(FloorDiv((2 * d + 1) * screen, 2 * shown));
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  return {left, top, std::min(a.x + a.width, b.x + b.width) - left, std::min(a.y + a.height, b.y + b.height) - top};
}

ScreenPlacement::ScreenPlacement(int screen_width, int screen_height, int window_width, int window_height,
                                 bool whole_scale)
    : screen_width_(std::max(screen_width, 1)), screen_height_(std::max(screen_height, 1)) {
  const int64_t width = screen_width_;
  const int64_t height = screen_height_;
  int64_t shown_width = width;
  int64_t shown_height = height;
  if (whole_scale) {
    // A 640x480 screen in a 1920x1080 window gets min(3, 2) = 2, so 1280x960 at 320,60. The scale
    // never falls below 1, even in a smaller window.
    const int64_t scale = std::max<int64_t>(1, std::min(window_width / width, window_height / height));
    shown_width = width * scale;
    shown_height = height * scale;
  } else if (window_width * height <= window_height * width) {  // as wide as the window
    shown_width = std::max(window_width, 1);
    shown_height = std::max<int64_t>(1, height * shown_width / width);
  } else {  // as high as the window
    shown_height = std::max(window_height, 1);
    shown_width = std::max<int64_t>(1, width * shown_height / height);
  }
  shown_ = {static_cast<int>((window_width - shown_width) / 2), static_cast<int>((window_height - shown_height) / 2),
            static_cast<int>(shown_width), static_cast<int>(shown_height)};
  // A picture larger than the window would start at a negative offset; it starts at the corner
  // instead and is cut at the right and bottom.
  shown_.x = std::max(shown_.x, 0);
  shown_.y = std::max(shown_.y, 0);
}

bool ScreenPlacement::one_to_one() const {
  return shown_.x == 0 && shown_.y == 0 && shown_.width == screen_width_ && shown_.height == screen_height_;
}

int ScreenPlacement::window_x_of(int screen_x) const {
  return shown_.x + EdgeOf(screen_x, screen_width_, shown_.width);
}
int ScreenPlacement::window_y_of(int screen_y) const {
  return shown_.y + EdgeOf(screen_y, screen_height_, shown_.height);
}

Rect ScreenPlacement::to_window(const Rect& screen_rect) const {
  // The size is the distance between two edges, not a scaled width, since equal screen widths can
  // cover different numbers of window pixels.
  const int left = window_x_of(screen_rect.x);
  const int top = window_y_of(screen_rect.y);
  return {left, top, window_x_of(screen_rect.x + screen_rect.width) - left,
          window_y_of(screen_rect.y + screen_rect.height) - top};
}

int ScreenPlacement::column_of(int window_x) const {
  return PixelUnder(window_x - shown_.x, screen_width_, shown_.width);
}
int ScreenPlacement::row_of(int window_y) const {
  return PixelUnder(window_y - shown_.y, screen_height_, shown_.height);
}

Point ScreenPlacement::to_screen(int window_x, int window_y) const {
  // Positions in the black borders give columns or rows outside the screen, hence the clamp.
  return {std::clamp(column_of(window_x), 0, screen_width_ - 1), std::clamp(row_of(window_y), 0, screen_height_ - 1)};
}

}  // namespace host
