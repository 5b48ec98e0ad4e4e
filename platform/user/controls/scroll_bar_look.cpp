// The arrows are the era's: a triangle on a stem, black on the button's face.
#include "user/controls/scroll_bar_look.h"

#include <algorithm>

#include "user/controls/bevel.h"
#include "user/system_colors.h"

namespace platform::user::controls {
namespace {

constexpr INT kHeadRows = 4;  // the triangle: 1, 3, 5 and 7 pixels wide
constexpr INT kStemRows = 3;  // the stem under it, 3 pixels wide

// The arrow, centred in the button's face (`face` is the part inside the bevel's edges).
void DrawArrow(HDC hdc, const RECT& face, bool pointing_up) {
  const INT middle = (face.left + face.right - 1) / 2;
  const INT height = kHeadRows + kStemRows;
  const INT top = face.top + (face.bottom - face.top - height) / 2;
  for (INT i = 0; i < height; ++i) {
    const INT half = i < kHeadRows ? i : 1;
    const INT y = pointing_up ? top + i : top + height - 1 - i;
    FillSysColor(hdc, MakeRect(middle - half, y, middle + half + 1, y + 1), COLOR_BTNTEXT);
  }
}

// A framed raised button; `arrow` 1 up, -1 down, 0 none (the thumb).
void DrawButton(HDC hdc, const RECT& button, int arrow) {
  FrameSysColor(hdc, button, COLOR_WINDOWFRAME);
  RECT face = button;
  InflateRect(&face, -1, -1);
  DrawBevel(hdc, face, false);
  // The arrow sits on the face between the white and the two grey edges.
  if (arrow != 0) DrawArrow(hdc, MakeRect(face.left + 1, face.top + 1, face.right - 2, face.bottom - 2), arrow > 0);
}

}  // namespace

ScrollBarParts VerticalScrollBarParts(const RECT& bar, INT position, INT highest) {
  const INT side = bar.right - bar.left;
  ScrollBarParts parts{};
  parts.up = MakeRect(bar.left, bar.top, bar.right, std::min<INT>(bar.top + side, bar.bottom));
  parts.down = MakeRect(bar.left, std::max<INT>(bar.bottom - side, bar.top), bar.right, bar.bottom);
  parts.track = MakeRect(bar.left, parts.up.bottom, bar.right, std::max(parts.up.bottom, parts.down.top));
  // The thumb runs from overlapping the up button's lower frame line to overlapping the
  // down button's upper one.
  const INT first = parts.up.bottom - 1, room = parts.down.top + 1 - first - side;
  if (highest > 0 && room > 0) {
    const INT top = first + room * std::clamp<INT>(position, 0, highest) / highest;
    parts.thumb = MakeRect(bar.left, top, bar.right, top + side);
  }
  return parts;
}

void DrawVerticalScrollBar(HDC hdc, const RECT& bar, INT position, INT highest) {
  const ScrollBarParts parts = VerticalScrollBarParts(bar, position, highest);
  FillSysColor(hdc, bar, COLOR_SCROLLBAR);
  FrameSysColor(hdc, bar, COLOR_WINDOWFRAME);
  DrawButton(hdc, parts.up, 1);
  DrawButton(hdc, parts.down, -1);
  if (parts.thumb.bottom > parts.thumb.top) DrawButton(hdc, parts.thumb, 0);
}

}  // namespace platform::user::controls
