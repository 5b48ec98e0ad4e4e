// Drawing in the colours of the scheme, which GetSysColor gives.
#pragma once

#include "win16/gdi.h"
#include "win16/user.h"

namespace platform::user {

// Fills `rect` in the system colour `color` (COLOR_...).
void FillSysColor(HDC hdc, const RECT& rect, INT color);
// A one-pixel frame just inside `rect`, in the system colour `color`.
void FrameSysColor(HDC hdc, const RECT& rect, INT color);

}  // namespace platform::user
