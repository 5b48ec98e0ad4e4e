// The object table, the stock objects, and what tests may ask of both.
#include <algorithm>
#include <array>

#include "gdi/device_context.h"
#include "gdi/fonts.h"
#include "gdi/hardware_palette.h"
#include "gdi/vga_colors.h"
#include "kernel/handle_table.h"

namespace platform::gdi {
namespace {

// Each object has its own heap allocation, so a pointer to it does not depend on where the handle
// table keeps its slot. The stock array is indexed by the stock object's number, and numbers
// without an object stay 0.
struct Table {
  HandleTable<std::unique_ptr<GdiObject>> objects;
  std::array<HGDIOBJ, DEFAULT_PALETTE + 1> stock{};
  HBITMAP stock_bitmap = 0;

  HGDIOBJ add_stock(GdiObject object) {
    object.stock = true;
    return objects.add(std::make_unique<GdiObject>(std::move(object)));
  }

  // Runs while the static in Objects() is being initialized, so nothing called here may go through
  // Objects() again, as AddObject and GetStockObject do. That is why add_stock works on the member
  // table directly.
  Table() {
    stock[WHITE_BRUSH] = add_stock({Brush{RGB(255, 255, 255)}});
    stock[LTGRAY_BRUSH] = add_stock({Brush{RGB(192, 192, 192)}});
    stock[GRAY_BRUSH] = add_stock({Brush{RGB(128, 128, 128)}});
    stock[DKGRAY_BRUSH] = add_stock({Brush{RGB(64, 64, 64)}});
    stock[BLACK_BRUSH] = add_stock({Brush{RGB(0, 0, 0)}});
    stock[NULL_BRUSH] = add_stock({Brush{0, true}});
    stock[WHITE_PEN] = add_stock({Pen{PS_SOLID, 1, RGB(255, 255, 255)}});
    stock[BLACK_PEN] = add_stock({Pen{PS_SOLID, 1, RGB(0, 0, 0)}});
    stock[NULL_PEN] = add_stock({Pen{PS_NULL, 1, 0}});
    Palette palette;
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied by name.
    for (const RGBQUAD& quad : kVgaColors) palette.entries.push_back({quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0});
    stock[DEFAULT_PALETTE] = add_stock({std::move(palette)});
    for (const INT font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT})
      stock[static_cast<std::size_t>(font)] = add_stock({Font{StockFontLook(font), nullptr, 0}});
  }
};

Table& Objects() {
  static Table table;
  return table;
}

}  // namespace

GdiKind KindOf(const GdiObject& object) {
  // Indexed by the variant's alternative, so this list must keep the order of the types in
  // GdiObject::value: DeviceContext is 0, Font is 5. A type added there needs its kind at the same
  // place here.
  static constexpr GdiKind kinds[] = {GdiKind::dc,  GdiKind::palette, GdiKind::brush,
                                      GdiKind::pen, GdiKind::bitmap,  GdiKind::font};
  return kinds[object.value.index()];
}

GdiObject* FindObject(HGDIOBJ handle) {
  auto* slot = Objects().objects.find(handle);
  return slot != nullptr ? slot->get() : nullptr;
}

HGDIOBJ AddObject(GdiObject object) { return Objects().objects.add(std::make_unique<GdiObject>(std::move(object))); }

bool RemoveObject(HGDIOBJ handle) { return Objects().objects.remove(handle); }

bool IsSelectedAnywhere(HGDIOBJ handle) {
  const auto holds = [handle](const DcState& s) {
    return s.brush == handle || s.pen == handle || s.palette == handle || s.bitmap == handle || s.font == handle;
  };
  bool selected = false;
  // Saved states count too, since RestoreDC would bring their handles back into use. The walk
  // visits every object in the table.
  Objects().objects.for_each([&](uint16_t, std::unique_ptr<GdiObject>& object) {
    if (const auto* dc = std::get_if<DeviceContext>(&object->value))
      selected = selected || holds(dc->state) || std::any_of(dc->saved.begin(), dc->saved.end(), holds);
  });
  return selected;
}

// Made on first request because NewBitmap adds through Objects(), which the table's constructor
// must not re-enter. The stock mark is set afterwards; it lets several memory DCs hold this bitmap
// at once and keeps DeleteObject from removing it.
HBITMAP StockBitmap() {
  Table& table = Objects();
  if (table.stock_bitmap == 0) {
    const HBITMAP bitmap = NewBitmap(1, 1, 1, StandardColors(1));
    FindObject(bitmap)->stock = true;
    table.stock_bitmap = bitmap;
  }
  return table.stock_bitmap;
}

std::vector<RGBQUAD> StandardColors(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1: return {{0, 0, 0, 0}, {255, 255, 255, 0}};
    case 4: return {kVgaColors.begin(), kVgaColors.end()};
    case 8: {
      // A 6 x 6 x 6 colour cube and 40 greys, placed so that inverting an index (i ^ 255)
      // gives the complementary colour, as inversion on an indexed surface needs.
      std::vector<RGBQUAD> lower;
      // Keeps the half of the cube with red steps 0 to 2, 108 colours. The other half are their
      // complements, which the mirroring below supplies.
      for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
          for (int blue = 0; blue < 6; ++blue)
            if (red * 36 + green * 6 + blue < 108)
              lower.push_back(
                  {static_cast<BYTE>(51 * blue), static_cast<BYTE>(51 * green), static_cast<BYTE>(51 * red), 0});
      // Greys from 6 to 126, leaving out 102, which the cube already has as 2 * 51. These 20 and
      // the 108 cube colours fill exactly the lower 128 indices.
      for (int step = 1; step <= 21; ++step)
        if (6 * step != 102)
          lower.push_back({static_cast<BYTE>(6 * step), static_cast<BYTE>(6 * step), static_cast<BYTE>(6 * step), 0});
      std::vector<RGBQUAD> colors(256);
      for (std::size_t i = 0; i < lower.size(); ++i) {
        colors[i] = lower[i];
        const RGBQUAD& c = lower[i];
        // Index 1 is blue 51 alone, so index 254 becomes red 255, green 255, blue 204.
        colors[255 - i] = {static_cast<BYTE>(255 - c.rgbBlue), static_cast<BYTE>(255 - c.rgbGreen),
                           static_cast<BYTE>(255 - c.rgbRed), 0};
      }
      return colors;
    }
    default: return {};
  }
}

// The surface points at the bitmap's own bits, so it must not outlive the bitmap. With
// device_palette the colours come from the hardware palette instead of the bitmap's table.
Surface Bitmap::surface() {
  if (device_palette) return {bits.get(), stride, width, height, bits_per_pixel, HardwareColors(), true};
  return {bits.get(), stride, width, height, bits_per_pixel, colors};
}

HBITMAP NewBitmap(int width, int height, int bits_per_pixel, std::vector<RGBQUAD> colors) {
  if (width < 0 || height < 0) return 0;
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bits_per_pixel = bits_per_pixel;
  // Rounds the row up to whole 16-bit words, counted in bytes: 17 pixels of 1 bit give 32 / 16 * 2
  // = 4. The 64-bit product keeps a large width from overflowing before the division.
  bitmap.stride = static_cast<int>((static_cast<int64_t>(width) * bits_per_pixel + 15) / 16 * 2);
  const std::size_t size = static_cast<std::size_t>(bitmap.stride) * static_cast<std::size_t>(height);
  // An empty bitmap still gets one byte, so a null pointer here can mean just a failed allocation.
  bitmap.bits.reset(static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1)));
  if (!bitmap.bits) return 0;
  bitmap.colors = std::move(colors);
  return AddObject({std::move(bitmap)});
}

}  // namespace platform::gdi

namespace platform {

std::size_t LiveGdiObjects(GdiKind kind) {
  std::size_t count = 0;
  gdi::Objects().objects.for_each([&](uint16_t, std::unique_ptr<gdi::GdiObject>& object) {
    if (!object->stock && gdi::KindOf(*object) == kind) ++count;
  });
  return count;
}

namespace {

HGDIOBJ Selected(HDC hdc, HGDIOBJ gdi::DcState::*member) {
  const auto* dc = gdi::FindDC(hdc);
  return dc != nullptr ? dc->state.*member : 0;
}

}  // namespace

HPALETTE SelectedPalette(HDC hdc) { return Selected(hdc, &gdi::DcState::palette); }
HBRUSH SelectedBrush(HDC hdc) { return Selected(hdc, &gdi::DcState::brush); }
HFONT SelectedFont(HDC hdc) { return Selected(hdc, &gdi::DcState::font); }

}  // namespace platform

// Gives 0 for numbers outside the array and for those inside it that the constructor left unset.
HGDIOBJ GetStockObject(INT object) {
  const auto& stock = platform::gdi::Objects().stock;
  return object >= 0 && object < static_cast<INT>(stock.size()) ? stock[static_cast<std::size_t>(object)] : 0;
}
