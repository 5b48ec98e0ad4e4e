// Where the controls probe puts its window and controls: the window fills the platform's
// screen; the controls' rectangles are in its client coordinates.
#pragma once

namespace screen_test::probe {

struct Area {
  int left, top, right, bottom;
};

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kCaptionBottom = 21;  // the caption bar and the line below it, under a 1-pixel border
constexpr Area kEdit{20, 40, 180, 64};
constexpr Area kButton{20, 100, 120, 130};

}  // namespace screen_test::probe
