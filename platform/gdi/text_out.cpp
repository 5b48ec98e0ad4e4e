// Text: TextOut, ExtTextOut, the extents of a string and the text alignment. Glyphs come
// from the DC's font and are drawn in the text colour through the DC's clipping; the cell
// behind them is filled with the background colour in OPAQUE mode.
#include <string_view>
#include <utility>
#include <vector>

#include "gdi/color_mapping.h"
#include "gdi/drawing.h"
#include "gdi/fonts.h"

using namespace platform::gdi;

namespace {

// The same target, allowed to touch only what lies within `rect` as well.
DrawTarget ClipTo(const DrawTarget& target, const Rect& rect, std::vector<Rect>& storage) {
  // Each clip is cut down on its own: columns 0 to 100 against a rect of 50 to 150 leave 50 to
  // 100. Pieces that come out empty are dropped, so a rect outside the whole clipping leaves an
  // empty list.
  storage.clear();
  for (const Rect& clip : target.clip()) {
    const Rect piece = Intersect(clip, rect);
    if (!IsEmpty(piece)) storage.push_back(piece);
  }
  DrawTarget clipped = target;
  clipped.whole_surface = false;
  clipped.visible = storage;
  return clipped;
}

// Walking the visible pieces instead of the glyph keeps every write inside the clipping;
// subtracting x and y turns a surface pixel back into a place in the glyph. Pixels without ink are
// left alone, so what lies behind the character shows through.
void DrawGlyph(const DrawTarget& target, const Glyph& glyph, int x, int y, uint32_t value) {
  const Rect box{x, y, x + glyph.width, y + glyph.rows};
  ForEachVisiblePart(target, box, [&](const Rect& piece) {
    for (int row = piece.top; row < piece.bottom; ++row)
      for (int column = piece.left; column < piece.right; ++column)
        if (glyph.ink(column - x, row - y)) WriteNative(target.surface, column, row, value);
    MarkDrawn(target, piece);
  });
}

// With spacing the font's own widths play no part: "AB" with {10, 12} is 22 wide. The array must
// hold an entry for each character.
int RunWidth(RealizedFont& font, std::string_view text, const INT* spacing) {
  if (spacing == nullptr) return font.width(text);
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += spacing[i];
  return width;
}

// The characters with the top left of their cell at (left, top), surface pixels.
void DrawRun(const DrawTarget& target, const DcState& state, RealizedFont& font, int left, int top,
             std::string_view text, const INT* spacing) {
  const TEXTMETRIC& tm = font.metrics();
  const int width = RunWidth(font, text, spacing);
  // The cell has to be filled before the first glyph, or it would cover the ink.
  if (state.bk_mode == OPAQUE) FillWithColor(target, {left, top, left + width, top + tm.tmHeight}, state.bk_color);
  const uint32_t ink = SolidPixel(target, state.text_color);
  const int baseline = top + tm.tmAscent;
  int pen = left;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a character above 127 would turn into a negative number without the
    // cast.
    const Glyph& glyph = font.glyph(static_cast<unsigned char>(text[i]));
    // The glyph's top counts upwards from the baseline: with the baseline at 30 and a top of 9,
    // its first row is 21.
    DrawGlyph(target, glyph, pen + glyph.left, baseline - glyph.top, ink);
    pen += spacing != nullptr ? spacing[i] : glyph.advance;
  }
  const int stroke = std::max(1, tm.tmAscent / 12);
  // With a descent of 1, a line at baseline + 1 would already fall below the cell, so it is left
  // out.
  if (tm.tmUnderlined && tm.tmDescent > 1)
    FillWithColor(target, {left, baseline + 1, left + width, baseline + 1 + stroke}, state.text_color);
  if (tm.tmStruckOut) {
    const int middle = baseline - (tm.tmAscent - tm.tmInternalLeading) / 3;
    FillWithColor(target, {left, middle, left + width, middle + stroke}, state.text_color);
  }
}

}  // namespace

BOOL ExtTextOut(HDC hdc, INT x, INT y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* spacing) {
  DrawTarget target;
  if ((text == nullptr && length > 0) || !GetTarget(hdc, target)) return FALSE;
  DcState& state = FindDC(hdc)->state;
  RealizedFont& font = FontOf(state);
  // Null text of length 0 goes on as an empty run, so such a call can still fill the rectangle.
  const std::string_view run(text != nullptr ? text : "", length);
  const int width = RunWidth(font, run, spacing);
  POINT reference{x, y};
  if (state.text_align & TA_UPDATECP) reference = state.position;
  int left = LogicalToDeviceX(state, reference.x) + target.origin_x;
  int top = LogicalToDeviceY(state, reference.y) + target.origin_y;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared whole. From 100 with a
  // width of 31, right alignment starts at 69 and centring at 85.
  switch (state.text_align & TA_CENTER) {
    case TA_RIGHT: left -= width; break;
    case TA_CENTER: left -= width / 2; break;
    default: break;
  }
  // TA_BASELINE contains the TA_BOTTOM bit, so it must be tested first and in full.
  if ((state.text_align & TA_BASELINE) == TA_BASELINE)
    top -= font.metrics().tmAscent;
  else if (state.text_align & TA_BOTTOM)
    top -= font.metrics().tmHeight;
  // Centred text leaves the position where it was. The new x is cut to 16 bits: 32760 + 20 becomes
  // -32756.
  if (state.text_align & TA_UPDATECP) {
    if ((state.text_align & TA_CENTER) == TA_LEFT) state.position.x = static_cast<int16_t>(reference.x + width);
    if ((state.text_align & TA_CENTER) == TA_RIGHT) state.position.x = static_cast<int16_t>(reference.x - width);
  }
  // Declared outside the block below so that the list filled by ClipTo lasts until DrawRun is
  // done.
  std::vector<Rect> storage;
  if (rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    const Rect area = LogicalToSurface(target, state, rect->left, rect->top, rect->right, rect->bottom);
    if (options & ETO_OPAQUE) FillWithColor(target, area, state.bk_color);
    if (options & ETO_CLIPPED) target = ClipTo(target, area, storage);
  }
  DrawRun(target, state, font, left, top, run, spacing);
  return TRUE;
}

BOOL TextOut(HDC hdc, INT x, INT y, LPCSTR text, INT length) {
  // Cast to UINT, a length of -1 would become 4294967295.
  if (length < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

// The height is that of the full cell, even for an empty string.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, INT length, SIZE* size) {
  const DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  RealizedFont& font = FontOf(dc->state);
  size->cx =
      static_cast<INT>(font.width(std::string_view(text != nullptr ? text : "", static_cast<std::size_t>(length))));
  size->cy = font.metrics().tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, INT length) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint(hdc, text, length, &size)) return 0;
  // The width goes in the low word and the height in the high one: 40 by 16 gives 0x00100028.
  return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = FindDC(hdc);
  // The 0 for an unknown DC equals TA_LEFT with TA_TOP, so a caller cannot tell the two apart.
  return dc != nullptr ? std::exchange(dc->state.text_align, align) : 0;
}

UINT GetTextAlign(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  return dc != nullptr ? dc->state.text_align : 0;
}
