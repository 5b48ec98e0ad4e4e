// The system palette of a 256-colour display and how logical palettes are realised into
// it. The static colours hold its ends. A palette realised in the foreground first gives
// up every entry the last foreground palette held, then maps each of its colours to the
// same colour where the system palette has it, else to a free entry that it takes, and once
// none is free to the nearest colour there is. A palette realised in the background takes
// nothing: each of its colours goes to the nearest there is.
#pragma once

#include <cstdint>
#include <span>

#include "gdi/gdi_objects.h"

namespace platform::gdi {

// The colours a drawing may take on the palette device and the system index of each.
struct ColorChoices {
  std::span<const RGBQUAD> colors;
  std::span<const uint8_t> indices;
};

// Gives the number of system-palette entries that the palette took.
UINT RealizeInForeground(HPALETTE handle, Palette& palette);
void RealizeInBackground(Palette& palette);
bool IsRealized(const Palette& palette);
// A palette that goes, or is unrealised: should it be the foreground palette, the next
// foreground palette starts afresh. Its entries keep their colours until then.
void ForgetPalette(HPALETTE handle);
// The static colours alone, all that a plain RGB colour may take.
ColorChoices StaticChoices();
// Through a DC's palette: its entries as realised; the static colours for the default palette
// and for one not realised.
ColorChoices ChoicesThrough(HPALETTE palette);
// A display that starts, with its hardware palette set: nothing taken, no foreground palette,
// every realisation undone. A `fixed` palette (a display that is no palette device) has
// every colour static.
void ResetSystemPalette(bool fixed);

}  // namespace platform::gdi
