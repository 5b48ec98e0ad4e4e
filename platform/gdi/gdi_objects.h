// GDI's objects and the one table that holds them all, addressed by 16-bit handles.
#pragma once

#include <cstdlib>
#include <memory>
#include <variant>
#include <vector>

#include "gdi/surface.h"
#include "platform/gdi_diagnostics.h"
#include "win16/user.h"

namespace platform::gdi {

struct Brush {
  COLORREF color = 0;
  bool hollow = false;  // NULL_BRUSH paints nothing
};

struct Pen {
  INT style = PS_SOLID;
  INT width = 1;
  COLORREF color = 0;
};

struct Palette {
  std::vector<PALETTEENTRY> entries;
  std::vector<RGBQUAD> colors;  // the entries' colours, for the searches of a nearest entry
  // On a palette device, as the last realisation left them: the system-palette index of each
  // entry, and the system palette's epoch then (0: not realised since made or unrealised).
  std::vector<uint8_t> to_system;
  uint32_t realized_epoch = 0;
};

// A device-dependent bitmap: rows top-down, each padded to 16 bits as Win16 stores them,
// with the colour table that gives its indices their meaning.
struct Bitmap {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 1;
  int stride = 0;
  std::unique_ptr<uint8_t, decltype(&std::free)> bits{nullptr, &std::free};
  std::vector<RGBQUAD> colors;
  // A bitmap of the palette device's depth: its indices are the system palette's.
  bool device_palette = false;

  Surface surface();
};

class RealizedFont;

// A logical font: what the program asked for; the face that draws it is found on first use.
struct Font {
  LOGFONT logfont{};
  std::shared_ptr<RealizedFont> realized;
  unsigned generation = 0;  // of the font mapper's pins when `realized` was found
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  HBRUSH brush = 0;
  HPEN pen = 0;
  HPALETTE palette = 0;
  bool palette_background = false;  // SelectPalette's bForceBackground
  HBITMAP bitmap = 0;               // memory DCs only
  HFONT font = 0;
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF text_color = RGB(0, 0, 0);
  INT bk_mode = OPAQUE;
  INT poly_fill_mode = ALTERNATE;
  UINT text_align = TA_LEFT | TA_TOP;
  INT stretch_mode = BLACKONWHITE;
  INT map_mode = MM_TEXT;
  POINT window_org{0, 0};
  POINT window_ext{1, 1};
  POINT viewport_org{0, 0};
  POINT viewport_ext{1, 1};
  POINT position{0, 0};
};

enum class Device { screen, memory, dib };

struct DeviceContext {
  Device device = Device::memory;
  DcState state;
  std::vector<DcState> saved;
  // Screen DCs: where device (0, 0) lies on the screen, and the disjoint visible parts.
  int origin_x = 0;
  int origin_y = 0;
  std::vector<Rect> visible;
  HWND window = 0;  // the window whose DC it is, where USER made it for one
  // DIB-driver DCs: the packed DIB's own bits and colour table.
  Surface dib;
};

struct GdiObject {
  std::variant<DeviceContext, Palette, Brush, Pen, Bitmap, Font> value;
  bool stock = false;
};

GdiKind KindOf(const GdiObject& object);

// The object behind a handle if it is of type T, else nullptr. Pointers stay valid until
// the object is deleted.
GdiObject* FindObject(HGDIOBJ handle);
template <typename T>
T* Find(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  return object != nullptr ? std::get_if<T>(&object->value) : nullptr;
}

// A new object's handle, or 0 when the table is full.
HGDIOBJ AddObject(GdiObject object);
bool RemoveObject(HGDIOBJ handle);
// Whether any DC has the object selected.
bool IsSelectedAnywhere(HGDIOBJ handle);

// The 1 x 1 monochrome bitmap that a new memory DC holds.
HBITMAP StockBitmap();
// The colour table that an indexed DDB of this depth carries.
std::vector<RGBQUAD> StandardColors(int bits_per_pixel);
// A new bitmap object, its bits zero; 0 for sizes that cannot be held.
HBITMAP NewBitmap(int width, int height, int bits_per_pixel, std::vector<RGBQUAD> colors);
// A new bitmap in the screen's format: on an indexed display its indices, which are the
// display's own (device_palette), else 24-bit.
HBITMAP NewScreenBitmap(int width, int height);

}  // namespace platform::gdi
