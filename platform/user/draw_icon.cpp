// DrawIcon: a module's icon resource, the image of the group's first entry, drawn where its
// AND mask is clear; or one of the system's stock icons, which the platform draws itself.
#include <cstdlib>
#include <cstring>

#include "user/loaded_icons.h"
#include "user/stock_icons.h"
#include "win16/gdi.h"
#include "win16/kernel.h"

namespace {

constexpr std::size_t kGroupHeaderBytes = 6;
constexpr std::size_t kGroupEntryBytes = 14;
constexpr std::size_t kEntryIdOffset = 12;

// A resource loaded and locked for as long as the block lives.
class Block {
 public:
  // A failed find, load or lock leaves bytes null and size 0, so callers test bytes and need no
  // other error sign.
  Block(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const HRSRC resource = FindResource(instance, name, type);
    loaded_ = resource != 0 ? LoadResource(instance, resource) : 0;
    if (loaded_ == 0) return;
    bytes = static_cast<const BYTE*>(LockResource(loaded_));
    size = bytes != nullptr ? SizeofResource(instance, resource) : 0;
  }
  ~Block() {
    if (bytes != nullptr) GlobalUnlock(loaded_);
    if (loaded_ != 0) FreeResource(loaded_);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  const BYTE* bytes = nullptr;
  std::size_t size = 0;

 private:
  HGLOBAL loaded_ = 0;
};

// "#12" becomes the integer id 12; other names pass as text. That text pointer belongs to name, so
// it holds only while the string lives unchanged.
LPCSTR ResourceName(const std::string& name) {
  if (!name.empty() && name[0] == '#') return MAKEINTRESOURCE(std::strtoul(name.c_str() + 1, nullptr, 10));
  return name.c_str();
}

WORD Word(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

// The colour index of pixel x in a row of `bits` bits a pixel.
unsigned IndexAt(const BYTE* row, LONG x, WORD bits) {
  // The leftmost pixel sits in a byte's high bits. At 4 bits, x = 3 starts at bit 12: byte 1,
  // shifted by 8 - 4 - 4 = 0, the low half. Depths of 1, 4 and 8 keep a pixel within one byte.
  const auto bit = static_cast<std::size_t>(x) * bits;
  return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1u);
}

bool DrawImage(HDC hdc, INT x, INT y, const Block& image) {
  BITMAPINFOHEADER header{};
  if (image.bytes == nullptr || image.size < sizeof header) return false;
  std::memcpy(&header, image.bytes, sizeof header);
  const WORD bits = header.biBitCount;
  if ((bits != 1 && bits != 4 && bits != 8) || header.biWidth <= 0 || header.biWidth > 256 || header.biHeight <= 0 ||
      header.biHeight > 512)
    return false;
  const LONG width = header.biWidth;
  // biHeight counts colour rows and mask rows together, so 64 means an icon 32 high.
  const LONG height = header.biHeight / 2;
  const std::size_t colors = header.biClrUsed != 0 ? header.biClrUsed : (1u << bits);
  // Rows are padded to four bytes: a mask row of 33 pixels takes (33 + 31) / 32 = 2 groups, 8
  // bytes.
  const std::size_t color_row = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t mask_row = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t table = header.biSize;
  const std::size_t xor_bits = table + colors * sizeof(RGBQUAD);
  const std::size_t and_bits = xor_bits + color_row * static_cast<std::size_t>(height);
  // The mask comes last in the layout, so its end is compared with the resource size. This
  // precedes the first SetPixel, so a refused image is not left half drawn.
  if (colors > 256 || header.biSize < sizeof header ||
      and_bits + mask_row * static_cast<std::size_t>(height) > image.size)
    return false;
  for (LONG row = 0; row < height; ++row) {
    // Rows are stored bottom up: screen row 0 reads stored row height - 1.
    const BYTE* colour_bits = image.bytes + xor_bits + color_row * static_cast<std::size_t>(height - 1 - row);
    const BYTE* mask = image.bytes + and_bits + mask_row * static_cast<std::size_t>(height - 1 - row);
    for (LONG column = 0; column < width; ++column) {
      if (IndexAt(mask, column, 1) != 0) continue;
      const unsigned index = IndexAt(colour_bits, column, bits);
      // A short colour table, say 10 entries at 4 bits, has no colour for index 12; reading on
      // would take pixel data for a colour.
      if (index >= colors) continue;
      const BYTE* quad = image.bytes + table + index * sizeof(RGBQUAD);
      SetPixel(hdc, static_cast<INT>(x + column), static_cast<INT>(y + row), RGB(quad[2], quad[1], quad[0]));
    }
  }
  return true;
}

}  // namespace

BOOL DrawIcon(HDC hdc, INT x, INT y, HICON icon) {
  const auto source = platform::user::SourceOfIcon(icon);
  if (!source) return FALSE;
  if (source->instance == 0) {
    const LPCSTR name = ResourceName(source->name);
    if (!IS_INTRESOURCE(name)) return FALSE;
    return platform::user::DrawStockIcon(hdc, x, y, static_cast<WORD>(reinterpret_cast<uintptr_t>(name))) ? TRUE
                                                                                                          : FALSE;
  }
  const Block group(source->instance, ResourceName(source->name), RT_GROUP_ICON);
  // The group must hold its header and one entry, 20 bytes, before the count at byte 4 and the id
  // at byte 18 are read.
  if (group.bytes == nullptr || group.size < kGroupHeaderBytes + kGroupEntryBytes || Word(group.bytes + 4) == 0)
    return FALSE;
  const WORD id = Word(group.bytes + kGroupHeaderBytes + kEntryIdOffset);
  const Block image(source->instance, MAKEINTRESOURCE(id), RT_ICON);
  return DrawImage(hdc, x, y, image) ? TRUE : FALSE;
}
