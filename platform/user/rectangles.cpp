// SetRect, CopyRect, PtInRect, InflateRect, OffsetRect.
#include "win16/user.h"

// Plain arithmetic on the caller's own RECT, with nothing kept between calls; given a null
// rectangle, a function changes nothing, and PtInRect answers FALSE.
void SetRect(LPRECT rect, INT left, INT top, INT right, INT bottom) {
  if (rect != nullptr) *rect = RECT{left, top, right, bottom};
}

void CopyRect(LPRECT destination, const RECT* source) {
  if (destination != nullptr && source != nullptr) *destination = *source;
}

// The right and bottom edges lie outside: with left 10 and right 20, x = 19 is in and x = 20 is
// not, so an empty rectangle holds no point.
BOOL PtInRect(const RECT* rect, POINT point) {
  if (rect == nullptr) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

void InflateRect(LPRECT rect, INT dx, INT dy) {
  if (rect == nullptr) return;
  *rect = RECT{static_cast<int16_t>(rect->left - dx), static_cast<int16_t>(rect->top - dy),
               static_cast<int16_t>(rect->right + dx), static_cast<int16_t>(rect->bottom + dy)};
}

void OffsetRect(LPRECT rect, INT dx, INT dy) {
  if (rect == nullptr) return;
  *rect = RECT{static_cast<int16_t>(rect->left + dx), static_cast<int16_t>(rect->top + dy),
               static_cast<int16_t>(rect->right + dx), static_cast<int16_t>(rect->bottom + dy)};
}
