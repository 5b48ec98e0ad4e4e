// A vertical scroll bar as the list boxes draw it: a black frame around the track in the
// scroll-bar colour, a raised arrow button at each end and a raised square thumb between.
#pragma once

#include "win16/user.h"

namespace platform::user::controls {

struct ScrollBarParts {
  RECT up;  // the arrow buttons, each as high as the bar is wide
  RECT down;
  RECT thumb;  // empty when there is nothing to scroll
  RECT track;  // between the buttons
};

// The parts of `bar` when the position is `position` of 0..`highest`. Neighbouring parts
// share their frame line.
ScrollBarParts VerticalScrollBarParts(const RECT& bar, INT position, INT highest);

void DrawVerticalScrollBar(HDC hdc, const RECT& bar, INT position, INT highest);

}  // namespace platform::user::controls
