// Device-dependent bitmaps: CreateBitmap and CreateCompatibleBitmap.
#include <cstring>

#include "gdi/device_context.h"
#include "gdi/hardware_palette.h"
#include "platform/display_mode.h"

namespace platform::gdi {

// On a display without a palette the bitmap has 24 bits and no colour table. On an indexed one it
// takes a copy of the hardware colours as they are now, and is marked so that
// CreateCompatibleBitmap recognises it.
HBITMAP NewScreenBitmap(int width, int height) {
  const DisplayMode& display = CurrentDisplayMode();
  if (!display.indexed()) return NewBitmap(width, height, 24, {});
  const std::span<const RGBQUAD> colors = HardwareColors();
  const HBITMAP handle = NewBitmap(width, height, display.surface_bits, {colors.begin(), colors.end()});
  // The lookup finds nothing if the bitmap could not be made; the handle is then returned as it
  // is.
  if (Bitmap* bitmap = Find<Bitmap>(handle)) bitmap->device_palette = true;
  return handle;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateBitmap(INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24)) return 0;
  const HBITMAP handle = NewBitmap(width, height, bitsPerPixel, StandardColors(bitsPerPixel));
  Bitmap* bitmap = Find<Bitmap>(handle);
  // Without initial bits the contents stay as NewBitmap left them. Otherwise the caller must
  // supply stride times height bytes, with rows padded as the bitmap's own are.
  if (bitmap != nullptr && bits != nullptr)
    std::memcpy(bitmap->bits.get(), bits, static_cast<std::size_t>(bitmap->stride) * static_cast<std::size_t>(height));
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, INT width, INT height) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  switch (dc->device) {
    case Device::screen: return NewScreenBitmap(width, height);
    case Device::memory: {
      // Compatible with what the memory DC holds now (a fresh one holds a monochrome bitmap).
      const Bitmap* selected = Find<Bitmap>(dc->state.bitmap);
      if (selected == nullptr) return 0;
      // Made anew for the display, so it takes the present hardware colours and not the selected
      // bitmap's table.
      if (selected->device_palette) return NewScreenBitmap(width, height);
      return NewBitmap(width, height, selected->bits_per_pixel, selected->colors);
    }
    case Device::dib: {
      const Surface& dib = dc->dib;
      return NewBitmap(width, height, dib.bits_per_pixel, {dib.colors.begin(), dib.colors.end()});
    }
  }
  return 0;
}
