// What GDI tells tests about its objects: how many of each kind are alive, and what a
// device context holds.
#pragma once

#include <cstddef>

#include "win16/types.h"

namespace platform {

enum class GdiKind { dc, palette, brush, pen, bitmap };

// Objects alive now, stock objects not counted.
std::size_t LiveGdiObjects(GdiKind kind);

// The palette, brush, pen or bitmap selected into `hdc` now; 0 for a bad DC.
HPALETTE SelectedPalette(HDC hdc);
HBRUSH SelectedBrush(HDC hdc);
HPEN SelectedPen(HDC hdc);
HBITMAP SelectedBitmap(HDC hdc);

}  // namespace platform
