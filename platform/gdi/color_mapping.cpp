/*
 * Turns a COLORREF into an RGB value or into the pixel a surface stores. The colour's top byte
 * chooses between a palette index, an RGB matched through the DC's palette and a plain RGB. For a
 * device-palette surface SolidPixel yields a system index; otherwise it converts the resolved RGB
 * to the surface's format.
 */
#include "gdi/color_mapping.h"

#include <optional>

#include "gdi/palette_entries.h"
#include "gdi/system_palette.h"

namespace platform::gdi {
namespace {

constexpr uint32_t kKindIndex = 0x01;
constexpr uint32_t kKindPaletteRgb = 0x02;

uint32_t KindOf(COLORREF color) { return color >> 24; }

uint8_t NearestIn(const ColorChoices& choices, Rgb rgb) {
  if (choices.indices.empty()) return 0;
  return choices.indices[NearestEntry(choices.colors, rgb)];
}

// The system index of entry `index` of a DC's palette; nothing for an entry it lacks.
std::optional<uint8_t> SystemIndexOf(HPALETTE handle, WORD index) {
  const ColorChoices choices = ChoicesThrough(handle);
  const Palette* palette = Find<Palette>(handle);
  if (palette == nullptr || index >= palette->entries.size()) return std::nullopt;
  // If the choices are this palette's own table, the entry maps directly; otherwise its colour is
  // matched among the static ones.
  if (choices.indices.data() == palette->to_system.data()) return palette->to_system[index];
  return NearestIn(StaticChoices(), QuadToRgb(palette->colors[index]));
}

}  // namespace

// Drops an unknown top byte: 0x05112233 becomes 0x00112233, while 0x02112233 stays.
COLORREF KeptColor(COLORREF color) {
  const uint32_t kind = KindOf(color);
  return (kind == kKindIndex || kind == kKindPaletteRgb) ? color : color & 0xFFFFFFu;
}

Rgb ResolvedRgb(const DrawTarget& target, COLORREF color) {
  if (KindOf(color) != kKindIndex) return ToRgb(color);
  const std::vector<PALETTEENTRY>& entries = PaletteEntriesOf(target.palette);
  const WORD index = LOWORD(color);
  if (index >= entries.size()) return 0;  // an entry the palette lacks shows black
  // Rgb has red in the high byte: 0x11, 0x22, 0x33 give 0x112233.
  return (Rgb{entries[index].peRed} << 16) | (Rgb{entries[index].peGreen} << 8) | entries[index].peBlue;
}

uint32_t SolidPixel(const DrawTarget& target, COLORREF color) {
  if (!target.surface.device_palette) return NativePixel(target.surface, ResolvedRgb(target, color));
  switch (KindOf(color)) {
    case kKindIndex: return SystemIndexOf(target.palette, LOWORD(color)).value_or(0);
    case kKindPaletteRgb: return NearestIn(ChoicesThrough(target.palette), ToRgb(color));
    default: return NearestIn(StaticChoices(), ToRgb(color));
  }
}

}  // namespace platform::gdi
