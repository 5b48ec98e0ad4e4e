// The screen shown whole on a display of another size: as large as fits, centred, with
// black borders. Each display pixel shows the screen pixel nearest its centre, so a part of
// the screen drawn on its own gives the same pixels as the whole screen drawn at once.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host {

class ScreenFit {
 public:
  ScreenFit() = default;
  // Nothing is shown when any of the sizes is not positive.
  ScreenFit(int screen_width, int screen_height, int display_width, int display_height);

  int display_width() const { return display_width_; }
  int display_height() const { return display_height_; }
  // Where on the display the screen is shown; the rest is border.
  const Rect& picture() const { return picture_; }
  // The display pixels that show `screen_area` (clipped to the screen); empty (0 x 0) when a
  // smaller display shows none of them.
  Rect display_area(const Rect& screen_area) const;
  // Draws `area` of the display (within picture()) from `screen`, which has the size this
  // fit was made for, into `pixels`: the display's 0x00RRGGBB pixels, `pitch` bytes a row.
  void draw(const SurfaceView& screen, const Rect& area, uint32_t* pixels, int pitch) const;
  // The screen pixel that display pixel `x`, `y` shows; a border pixel gives the nearest edge.
  Point screen_point(int x, int y) const;

 private:
  int screen_width_ = 0;
  int screen_height_ = 0;
  int display_width_ = 0;
  int display_height_ = 0;
  Rect picture_;
  std::vector<int> columns_;  // for each column of the picture, the screen column it shows
  std::vector<int> rows_;     // and for each row
};

}  // namespace host
