// The raised face that push buttons, combo-box buttons and scroll bars share.
#pragma once

#include "win16/user.h"

namespace platform::user::controls {

// Fills `face` (the part inside the black frame) in the face colour with a white upper left
// edge and a two-pixel grey lower right one; sunk, with a grey upper left line alone.
void DrawBevel(HDC hdc, const RECT& face, bool sunk);

// A rectangle from four coordinates, as the looks compute them.
RECT MakeRect(INT left, INT top, INT right, INT bottom);

}  // namespace platform::user::controls
