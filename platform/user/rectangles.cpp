// SetRect, CopyRect, PtInRect.
#include "win16/user.h"

void SetRect(LPRECT rect, INT left, INT top, INT right, INT bottom) {
  if (rect != nullptr) *rect = RECT{left, top, right, bottom};
}

void CopyRect(LPRECT destination, const RECT* source) {
  if (destination != nullptr && source != nullptr) *destination = *source;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  if (rect == nullptr) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}
