// Brushes and pens, and the calls that work on any object: SelectObject, DeleteObject,
// GetObject.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi/color_mapping.h"
#include "gdi/device_context.h"
#include "gdi/system_palette.h"

using namespace platform::gdi;

HBRUSH CreateSolidBrush(COLORREF color) { return AddObject({Brush{KeptColor(color)}}); }

// Any style but PS_NULL is stored as PS_SOLID, so GetObject reports solid as well. The width is
// stored as given; DrawPenLine raises it to at least 1.
HPEN CreatePen(INT style, INT width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;  // dashes are drawn solid
  return AddObject({Pen{style, width, KeptColor(color)}});
}

// The object's kind picks the field of the DC state, and the handle it held is returned so that
// the caller can select it back. 0 means that nothing was changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = FindDC(hdc);
  GdiObject* found = FindObject(object);
  if (dc == nullptr || found == nullptr) return 0;
  DcState& state = dc->state;
  switch (KindOf(*found)) {
    case platform::GdiKind::brush: return std::exchange(state.brush, object);
    case platform::GdiKind::pen: return std::exchange(state.pen, object);
    case platform::GdiKind::font: return std::exchange(state.font, object);
    case platform::GdiKind::bitmap:
      // A bitmap is the surface of one memory DC at a time.
      if (dc->device != Device::memory) return 0;
      // Selecting the bitmap that the DC already holds is allowed. Stock bitmaps are exempt
      // because the 1 x 1 one is shared by new memory DCs.
      if (object != state.bitmap && !found->stock && IsSelectedAnywhere(object)) return 0;
      return std::exchange(state.bitmap, object);
    default: return 0;  // palettes go through SelectPalette, DCs are not selected
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* found = FindObject(object);
  if (found == nullptr || KindOf(*found) == platform::GdiKind::dc) return FALSE;
  // Tested before the selection check, so deleting a stock object reports success even while a DC
  // holds it.
  if (found->stock) return TRUE;  // stock objects live for ever
  // Refusing here keeps current and saved DC states from being left with a handle to a deleted
  // object.
  if (IsSelectedAnywhere(object)) return FALSE;
  // Done while the handle still names the palette. After RemoveObject, found points at a destroyed
  // object and must not be used.
  if (KindOf(*found) == platform::GdiKind::palette) ForgetPalette(object);
  return RemoveObject(object) ? TRUE : FALSE;
}

INT GetObject(HGDIOBJ object, INT bufferSize, void* buffer) {
  GdiObject* found = FindObject(object);
  if (found == nullptr || bufferSize < 0) return 0;
  // A null buffer asks for the full size and copies nothing. A buffer that is too small gets the
  // first bytes of the record, and the return value is the number copied.
  auto copy_out = [&](const auto& value) -> INT {
    const auto size = static_cast<INT>(sizeof(value));
    if (buffer == nullptr) return size;
    const INT copied = std::min(size, bufferSize);
    std::memcpy(buffer, &value, static_cast<std::size_t>(copied));
    return copied;
  };
  if (const Bitmap* bitmap = std::get_if<Bitmap>(&found->value)) {
    // The bits pointer is reported as null, so callers learn the size and layout but get no access
    // to the pixels.
    BITMAP record{0,
                  static_cast<INT>(bitmap->width),
                  static_cast<INT>(bitmap->height),
                  static_cast<INT>(bitmap->stride),
                  1,
                  static_cast<BYTE>(bitmap->bits_per_pixel),
                  nullptr};
    return copy_out(record);
  }
  if (const Brush* brush = std::get_if<Brush>(&found->value))
    return copy_out(LOGBRUSH{static_cast<UINT>(brush->hollow ? 1 : 0), brush->color, 0});  // BS_SOLID or BS_NULL
  if (const Pen* pen = std::get_if<Pen>(&found->value))
    return copy_out(LOGPEN{static_cast<UINT>(pen->style), nullptr, pen->color});
  if (const Font* font = std::get_if<Font>(&found->value)) return copy_out(font->logfont);
  // Copies a WORD, so a palette of 16 entries returns 2, the bytes copied, and puts 16 in the
  // buffer.
  if (const Palette* palette = std::get_if<Palette>(&found->value))
    return copy_out(static_cast<WORD>(palette->entries.size()));  // a palette tells its entry count
  // Device contexts end here.
  return 0;
}
