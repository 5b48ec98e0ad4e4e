// Filling and inverting rectangles.
#include "gdi/color_mapping.h"
#include "gdi/drawing.h"
#include "gdi/ordered_dither.h"
#include "gdi/vga_colors.h"

using namespace platform::gdi;

namespace platform::gdi {

// The colour becomes a pixel value once, before clipping, so each visible piece gets the same
// value. Bottom edges are exclusive: top 2 and bottom 5 fill rows 2, 3 and 4.
void FillWithColor(const DrawTarget& target, const Rect& rect, COLORREF color) {
  const uint32_t value = SolidPixel(target, color);
  ForEachVisiblePart(target, rect, [&](const Rect& piece) {
    for (int y = piece.top; y < piece.bottom; ++y) FillSpan(target.surface, y, piece.left, piece.right, value);
    MarkDrawn(target, piece);
  });
}

void FillWithBrush(const DrawTarget& target, const Rect& rect, const Brush& brush) {
  if (brush.hollow) return;
  const Rgb rgb = ResolvedRgb(target, brush.color);
  if (!target.dithers_brushes || IsVgaColor(rgb)) return FillWithColor(target, rect, brush.color);
  const BrushPattern pattern = VgaBrushPattern(rgb);
  ForEachVisiblePart(target, rect, [&](const Rect& piece) {
    // The pattern is indexed by surface position, not by offset into the piece, so the dither runs
    // on unbroken across the edges between clipped pieces.
    for (int y = piece.top; y < piece.bottom; ++y)
      for (int x = piece.left; x < piece.right; ++x) WriteNative(target.surface, x, y, pattern.at(x, y));
    MarkDrawn(target, piece);
  });
}

// Relies on the visible pieces not overlapping: a pixel visited twice would be inverted back.
void InvertArea(const DrawTarget& target, const Rect& rect) {
  ForEachVisiblePart(target, rect, [&](const Rect& piece) {
    for (int y = piece.top; y < piece.bottom; ++y) InvertSpan(target.surface, y, piece.left, piece.right);
    MarkDrawn(target, piece);
  });
}

}  // namespace platform::gdi

namespace {

// The rectangle in surface pixels; false for an empty or inverted one, which covers nothing.
bool SurfaceRect(HDC hdc, const RECT* rect, DrawTarget& target, Rect& area) {
  if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return false;
  if (!GetTarget(hdc, target)) return false;
  // Must follow GetTarget, which fills the target that this conversion reads.
  area = LogicalToSurface(target, FindDC(hdc)->state, rect->left, rect->top, rect->right, rect->bottom);
  return true;
}

}  // namespace

INT FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const Brush* found = Find<Brush>(brush);
  DrawTarget target;
  Rect area;
  // Returns 0 for an unknown brush, an empty rectangle or a DC without a target. A hollow brush
  // passes this test, so the call returns 1 though nothing is painted.
  if (found == nullptr || !SurfaceRect(hdc, rect, target, area)) return 0;
  FillWithBrush(target, area, *found);
  return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
  DrawTarget target;
  Rect area;
  // With no return value to report through, an empty rectangle or a failed target lookup simply
  // draws nothing.
  if (SurfaceRect(hdc, rect, target, area)) InvertArea(target, area);
}
