// Drawing steps shared by the primitives.
#pragma once

#include "gdi/device_context.h"

namespace platform::gdi {

// Fills or inverts a rectangle of surface pixels, within what the DC may touch.
void FillWithColor(const DrawTarget& target, const Rect& rect, COLORREF color);
void InvertArea(const DrawTarget& target, const Rect& rect);
// Paints a rectangle with a brush: in its colour's nearest, or where the target dithers
// brushes and the colour is not one it shows, in the colour's 8 x 8 pattern, laid from the
// surface's pixel (0, 0). A hollow brush paints nothing.
void FillWithBrush(const DrawTarget& target, const Rect& rect, const Brush& brush);

// A line of surface pixels from (x0, y0) up to but not including (x1, y1), drawn with
// `pen`; a PS_NULL pen draws nothing.
void DrawPenLine(const DrawTarget& target, const Pen& pen, int x0, int y0, int x1, int y1);

// The DC's brush and pen, stock ones when a handle has gone bad.
const Brush& BrushOf(const DcState& state);
const Pen& PenOf(const DcState& state);

}  // namespace platform::gdi
