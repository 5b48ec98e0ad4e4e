// Logical palettes. The screen shows true colour, so selecting or realising a palette
// changes no pixel; each DC still knows the palette it holds.
#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/palette_entries.h"

namespace platform::gdi {

const std::vector<PALETTEENTRY>& PaletteEntriesOf(HPALETTE palette) {
  static const std::vector<PALETTEENTRY> none;
  const Palette* found = Find<Palette>(palette);
  return found != nullptr ? found->entries : none;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) return 0;
  Palette created;
  created.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return AddObject({std::move(created)});
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const Palette* found = Find<Palette>(palette);
  if (found == nullptr) return 0;
  const std::size_t size = found->entries.size();
  if (entries == nullptr) return static_cast<UINT>(size);  // asks only for the size
  if (start >= size) return 0;
  const std::size_t copied = std::min<std::size_t>(count, size - start);
  std::copy_n(found->entries.begin() + start, copied, entries);
  return static_cast<UINT>(copied);
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || Find<Palette>(palette) == nullptr) return 0;
  return std::exchange(dc->state.palette, palette);
}

UINT RealizePalette(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  // Nothing to map on a true-colour device: every entry is shown as it is.
  return static_cast<UINT>(PaletteEntriesOf(dc->state.palette).size());
}
