// Any picture at 1, 4, 8 or 24 bits, through a device-dependent bitmap and back at any depth:
// each pixel comes back as the colour of the new table nearest to the one it had (the very
// colour where the table holds it; at 24 bits always), and a table made from a palette holds
// the palette's entries. Two ways: the library's DIBtoDDB and DDBtoDIB through the screen,
// and the platform's CreateDIBitmap onto a DIB driver of any depth and table with GetDIBits,
// bottom-up or top-down.
//
// The input: a flags byte (bits 0-1 the source depth, 2-4 the depth asked back, 5 the
// platform's way, 6 a palette of the picture's own, else the default palette, 7 top-down),
// the width (a byte, plus 1), the height (a byte, modulo 40, plus 1), the colours used (a
// byte, modulo the source table, plus 1), the depth of the DIB driver (a byte); then the
// colour tables (source, then the driver's) and the pixels, as far as they go, repeated.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzzing::Check;

constexpr size_t kHeaderBytes = 5;
constexpr WORD kDepths[] = {1, 4, 8, 24};
constexpr WORD kAskedDepths[] = {0, 1, 4, 8, 24, 1, 4, 8};  // 0: the bitmap's own

using Rgb = uint32_t;  // 0x00RRGGBB

Rgb RgbOf(const RGBQUAD& quad) { return Rgb{quad.rgbRed} << 16 | Rgb{quad.rgbGreen} << 8 | quad.rgbBlue; }

int Distance(Rgb a, Rgb b) {
  int total = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    total += d * d;
  }
  return total;
}

// The distance from `rgb` to the nearest entry of the table, by trying each; remembered for
// the colours asked before, as pictures repeat their colours.
class NearestColors {
 public:
  explicit NearestColors(const std::vector<RGBQUAD>& table) : table_(table) {}
  int distance(Rgb rgb) {
    const auto [at, added] = known_.try_emplace(rgb, INT32_MAX);
    if (added)
      for (const RGBQUAD& entry : table_) at->second = std::min(at->second, Distance(RgbOf(entry), rgb));
    return at->second;
  }
  // The first entry at that distance: where equal distances go.
  Rgb first(Rgb rgb) {
    const int nearest = distance(rgb);
    for (const RGBQUAD& entry : table_)
      if (Distance(RgbOf(entry), rgb) == nearest) return RgbOf(entry);
    return rgb;
  }

 private:
  const std::vector<RGBQUAD>& table_;
  std::unordered_map<Rgb, int> known_;
};

// The bytes of the input from `at` on, repeated; zeros when there are none.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return size_ == 0 ? 0 : data_[at_++ % size_]; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

uint32_t RowBytes(int width, int depth) { return (static_cast<uint32_t>(width) * depth + 31) / 32 * 4; }

// A packed DIB in a global block, and what it shows.
struct Picture {
  WORD depth = 0;
  int width = 0;
  int height = 0;
  bool top_down = false;
  std::vector<RGBQUAD> table;
  std::vector<uint32_t> values;  // an index or an RGB a pixel, top row first
};

Rgb ColorAt(const Picture& picture, size_t i) {
  return picture.depth <= 8 ? RgbOf(picture.table[picture.values[i]]) : picture.values[i];
}

HGLOBAL MakeDIB(const Picture& picture) {
  const uint32_t row = RowBytes(picture.width, picture.depth);
  const auto colors = static_cast<DWORD>(picture.table.size());
  const HGLOBAL hDIB = GlobalAlloc(GHND, 40 + 4 * colors + row * picture.height);
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const LONG height = picture.top_down ? -picture.height : picture.height;
  *lpBI = {40, picture.width, height, 1, picture.depth, BI_RGB, row * picture.height, 0, 0, colors, 0};
  if (colors != 0) std::memcpy(lpBI + 1, picture.table.data(), 4 * colors);
  auto* bits = reinterpret_cast<uint8_t*>(lpBI + 1) + 4 * colors;
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* line = bits + static_cast<size_t>(picture.top_down ? y : picture.height - 1 - y) * row;
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t value = picture.values[static_cast<size_t>(y) * picture.width + x];
      switch (picture.depth) {
        case 1: line[x / 8] |= static_cast<uint8_t>((value & 1) << (7 - x % 8)); break;
        case 4: line[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? value << 4 : value); break;
        case 8: line[x] = static_cast<uint8_t>(value); break;
        default: std::memcpy(line + 3 * x, &value, 3); break;  // blue, green, red
      }
    }
  }
  GlobalUnlock(hDIB);
  return hDIB;
}

// The picture that a packed DIB of the given shape holds.
Picture PictureOf(const BITMAPINFOHEADER* lpBI) {
  Picture picture;
  picture.depth = lpBI->biBitCount;
  picture.width = lpBI->biWidth;
  picture.top_down = lpBI->biHeight < 0;
  picture.height = picture.top_down ? -lpBI->biHeight : lpBI->biHeight;
  const auto* table = reinterpret_cast<const RGBQUAD*>(lpBI + 1);
  picture.table.assign(table, table + GetColorsInPalette(lpBI));
  const auto* bits = reinterpret_cast<const uint8_t*>(table + picture.table.size());
  const uint32_t row = RowBytes(picture.width, picture.depth);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* line = bits + static_cast<size_t>(picture.top_down ? y : picture.height - 1 - y) * row;
    for (int x = 0; x < picture.width; ++x) {
      switch (picture.depth) {
        case 1: picture.values.push_back(line[x / 8] >> (7 - x % 8) & 1); break;
        case 4: picture.values.push_back(x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F); break;
        case 8: picture.values.push_back(line[x]); break;
        default: picture.values.push_back(Rgb{line[3 * x]} | Rgb{line[3 * x + 1]} << 8 | Rgb{line[3 * x + 2]} << 16);
      }
    }
  }
  return picture;
}

std::vector<RGBQUAD> ReadTable(Bytes& bytes, size_t entries) {
  std::vector<RGBQUAD> table(entries);
  for (RGBQUAD& entry : table) entry = {bytes.next(), bytes.next(), bytes.next(), 0};
  return table;
}

Picture ReadPicture(const uint8_t* data, WORD depth, Bytes& bytes) {
  Picture picture;
  picture.depth = depth;
  picture.width = 1 + data[1];
  picture.height = 1 + data[2] % 40;
  picture.top_down = (data[0] & 0x80) != 0 && (data[0] & 0x20) != 0;  // the library reads bottom-up only
  if (depth <= 8) picture.table = ReadTable(bytes, 1 + data[3] % (1u << depth));
  for (int i = 0; i < picture.width * picture.height; ++i) {
    if (depth <= 8)
      picture.values.push_back(bytes.next() % picture.table.size());
    else
      picture.values.push_back(Rgb{bytes.next()} << 16 | Rgb{bytes.next()} << 8 | bytes.next());
  }
  return picture;
}

// Each pixel of `back` is the colour of its table nearest to what `shown` gives it.
void CheckNearest(const Picture& back, const std::vector<Rgb>& shown) {
  Check(back.values.size() == shown.size(), "the picture comes back whole");
  NearestColors nearest(back.table);
  for (size_t i = 0; i < shown.size(); ++i) {
    if (back.depth > 8) {
      Check(back.values[i] == shown[i], "each pixel comes back at 24 bits");
      continue;
    }
    Check(back.values[i] < back.table.size(), "each index names an entry of the table");
    Check(Distance(ColorAt(back, i), shown[i]) == nearest.distance(shown[i]),
          "each pixel comes back as the nearest colour of the table");
  }
}

// A table read through a palette holds its entries, then black.
void CheckTableOfPalette(const Picture& back, const std::vector<RGBQUAD>& palette) {
  for (size_t i = 0; i < back.table.size(); ++i) {
    const RGBQUAD expected = i < palette.size() ? palette[i] : RGBQUAD{0, 0, 0, 0};
    Check(RgbOf(back.table[i]) == RgbOf(expected), "the table holds the palette's entries");
  }
}

// The entries of a logical palette as a colour table.
std::vector<RGBQUAD> TableOfPalette(HPALETTE hPal) {
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(hPal, 0, 0, nullptr));
  GetPaletteEntries(hPal, 0, static_cast<UINT>(entries.size()), entries.data());
  std::vector<RGBQUAD> table;
  for (const PALETTEENTRY& entry : entries) table.push_back({entry.peBlue, entry.peGreen, entry.peRed, 0});
  return table;
}

std::vector<Rgb> ColorsOf(const Picture& picture) {
  std::vector<Rgb> colors;
  for (size_t i = 0; i < picture.values.size(); ++i) colors.push_back(ColorAt(picture, i));
  return colors;
}

// The library's way: DIBtoDDB onto the true-colour screen, DDBtoDIB back.
void CheckThroughScreen(const Picture& picture, WORD asked, bool own_palette) {
  const HGLOBAL hDIB = MakeDIB(picture);
  const HPALETTE hPal = own_palette ? CreateDIBPalette(hDIB) : 0;
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  Check(hDDB != 0, "DIBtoDDB makes a bitmap");
  const HGLOBAL hBack = DDBtoDIB(hDDB, hPal, asked, BI_RGB);
  Check(hBack != 0, "DDBtoDIB makes a DIB");
  fuzzing::CheckUncompressedDIB(hBack, static_cast<WORD>(picture.width), static_cast<WORD>(picture.height));
  const auto* lpBack = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hBack));
  Check(lpBack->biBitCount == (asked == 0 ? 24 : asked), "DDBtoDIB gives the depth asked, or the screen's");
  const Picture back = PictureOf(lpBack);
  GlobalUnlock(hBack);
  CheckNearest(back, ColorsOf(picture));
  if (hPal != 0 && back.depth <= 8) CheckTableOfPalette(back, TableOfPalette(hPal));
  GlobalFree(hBack);
  DeleteObject(hDDB);
  if (hPal != 0) DeleteObject(hPal);
  GlobalFree(hDIB);
}

// The platform's way: CreateDIBitmap on a DIB driver of `driver`'s depth and table, whose
// pixels are the nearest of that table, then GetDIBits of that bitmap at `asked` bits.
void CheckThroughDriver(const Picture& picture, const Picture& driver, WORD asked, bool own_palette) {
  const HGLOBAL hDriver = MakeDIB(driver);
  const HDC hDC = CreateDC("DIB", nullptr, nullptr, GlobalLock(hDriver));
  Check(hDC != 0, "the DIB driver opens");
  const HGLOBAL hDIB = MakeDIB(picture);
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const BYTE* lpBits = reinterpret_cast<const BYTE*>(lpBI + 1) + 4 * picture.table.size();
  const HBITMAP hDDB =
      CreateDIBitmap(hDC, lpBI, CBM_INIT, lpBits, reinterpret_cast<const BITMAPINFO*>(lpBI), DIB_RGB_COLORS);
  Check(hDDB != 0, "CreateDIBitmap makes a bitmap");
  std::vector<Rgb> held = ColorsOf(picture);  // what the bitmap holds: the driver's nearest colours
  if (driver.depth <= 8) {
    NearestColors nearest(driver.table);
    for (Rgb& rgb : held) rgb = nearest.first(rgb);
  }

  const HPALETTE hPal = own_palette ? CreateDIBPalette(hDIB) : 0;
  const HPALETTE hOld = hPal != 0 ? SelectPalette(hDC, hPal, FALSE) : 0;
  Picture shape = picture;
  shape.depth = asked == 0 ? 24 : asked;
  shape.table.assign(shape.depth <= 8 ? 1u << shape.depth : 0, RGBQUAD{});
  shape.values.assign(picture.values.size(), 0);
  const HGLOBAL hBack = MakeDIB(shape);
  auto* lpBack = static_cast<BITMAPINFOHEADER*>(GlobalLock(hBack));
  BYTE* lpBackBits = reinterpret_cast<BYTE*>(lpBack + 1) + 4 * shape.table.size();
  const INT nLines = GetDIBits(hDC, hDDB, 0, static_cast<UINT>(picture.height), lpBackBits,
                               reinterpret_cast<BITMAPINFO*>(lpBack), DIB_RGB_COLORS);
  Check(nLines == picture.height, "GetDIBits gives every row");
  const Picture back = PictureOf(lpBack);
  GlobalUnlock(hBack);
  CheckNearest(back, held);
  if (hPal != 0 && back.depth <= 8) CheckTableOfPalette(back, TableOfPalette(hPal));

  if (hOld != 0) SelectPalette(hDC, hOld, FALSE);
  if (hPal != 0) DeleteObject(hPal);
  GlobalFree(hBack);
  DeleteObject(hDDB);
  GlobalUnlock(hDIB);
  GlobalFree(hDIB);
  DeleteDC(hDC);
  GlobalUnlock(hDriver);
  GlobalFree(hDriver);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  fuzzing::BeginInput();
  Bytes bytes(data + kHeaderBytes, size - kHeaderBytes);
  const WORD depth = kDepths[data[0] & 3];
  const WORD asked = kAskedDepths[data[0] >> 2 & 7];
  const bool own_palette = (data[0] & 0x40) != 0;
  const Picture picture = ReadPicture(data, depth, bytes);
  if ((data[0] & 0x20) == 0) {
    CheckThroughScreen(picture, asked, own_palette);
  } else {
    Picture driver;
    driver.depth = kDepths[data[4] & 3];
    driver.width = driver.height = 1;
    if (driver.depth <= 8) driver.table = ReadTable(bytes, 1u << driver.depth);
    driver.values = {0};
    CheckThroughDriver(picture, driver, asked, own_palette);
  }
  fuzzing::EndInput();
  return 0;
}
