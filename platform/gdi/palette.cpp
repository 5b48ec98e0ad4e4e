// Logical palettes: creating them, selecting them into DCs and realising them. On a true-
// colour display realising changes no pixel; on a palette device it maps the palette into
// the system palette (system_palette.h), in the foreground where the DC's window has the
// activation, and tells the windows when that changed the system palette.
#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/hardware_palette.h"
#include "gdi/palette_entries.h"
#include "gdi/system_palette.h"
#include "platform/display_mode.h"
#include "platform/palette_windows.h"

namespace platform {
namespace {

PaletteWindows& Windows() {
  static PaletteWindows windows;
  return windows;
}

}  // namespace

void SetPaletteWindows(const PaletteWindows& windows) { Windows() = windows; }

void SetScreenDCWindow(HDC hdc, HWND hwnd) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (dc != nullptr && dc->device == gdi::Device::screen) dc->window = hwnd;
}

namespace gdi {

const std::vector<PALETTEENTRY>& PaletteEntriesOf(HPALETTE palette) {
  static const std::vector<PALETTEENTRY> none;
  const Palette* found = Find<Palette>(palette);
  return found != nullptr ? found->entries : none;
}

namespace {

bool RealizesInForeground(const DeviceContext& dc) {
  const PaletteWindows& windows = Windows();
  return dc.device == Device::screen && dc.window != 0 && !dc.state.palette_background &&
         windows.in_foreground != nullptr && windows.in_foreground(dc.window);
}

}  // namespace
}  // namespace gdi
}  // namespace platform

using namespace platform::gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) return 0;
  Palette created;
  created.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  for (const PALETTEENTRY& entry : created.entries)
    created.colors.push_back({entry.peBlue, entry.peGreen, entry.peRed, 0});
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

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  const std::span<const RGBQUAD> hardware = HardwareColors();
  if (FindDC(hdc) == nullptr || !platform::CurrentDisplayMode().palette_device()) return 0;
  if (entries == nullptr) return static_cast<UINT>(hardware.size());
  if (start >= hardware.size()) return 0;
  const std::size_t copied = std::min<std::size_t>(count, hardware.size() - start);
  for (std::size_t i = 0; i < copied; ++i) {
    const RGBQUAD& quad = hardware[start + i];
    entries[i] = {quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
  }
  return static_cast<UINT>(copied);
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || Find<Palette>(palette) == nullptr) return 0;
  dc->state.palette_background = forceBackground != FALSE;
  return std::exchange(dc->state.palette, palette);
}

UINT RealizePalette(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  const HPALETTE handle = dc->state.palette;
  // Nothing to map on a true-colour device: every entry is shown as it is.
  if (!platform::CurrentDisplayMode().palette_device()) return static_cast<UINT>(PaletteEntriesOf(handle).size());
  Palette* palette = Find<Palette>(handle);
  // The default palette holds static colours alone, which every realisation leaves as they are.
  if (palette == nullptr || handle == GetStockObject(DEFAULT_PALETTE)) return 0;
  if (!RealizesInForeground(*dc)) {
    RealizeInBackground(*palette);
    return 0;
  }
  const HWND window = dc->window;  // the DC may go while the windows hear of the change
  const UINT took = RealizeInForeground(handle, *palette);
  const platform::PaletteWindows& windows = platform::Windows();
  if (took > 0 && windows.system_palette_changed != nullptr) windows.system_palette_changed(window);
  return took;
}

BOOL UnrealizeObject(HGDIOBJ object) {
  GdiObject* found = FindObject(object);
  if (found == nullptr) return FALSE;
  if (auto* palette = std::get_if<Palette>(&found->value)) {
    palette->realized_epoch = 0;
    ForgetPalette(object);
  }
  return TRUE;  // a brush's pattern is laid from the surface's origin whatever happens
}
