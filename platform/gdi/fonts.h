// Logical fonts as GDI objects, and the face a DC draws its text with.
#pragma once

#include "gdi/font_face.h"
#include "gdi/gdi_objects.h"

namespace platform::gdi {

// What the stock font `stock` (SYSTEM_FONT, ANSI_VAR_FONT, ...) looks like.
LOGFONT StockFontLook(INT stock);
// The face behind the DC's font; the system font's when the handle has gone bad.
RealizedFont& FontOf(const DcState& state);

}  // namespace platform::gdi
