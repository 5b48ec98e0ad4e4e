// Device-independent bitmaps to and from DCs and bitmaps: SetDIBitsToDevice,
// StretchDIBits, GetDIBits, SetDIBits, CreateDIBitmap.
#include <algorithm>
#include <cstring>

#include "gdi/dib_rle_output.h"
#include "gdi/dib_rows.h"
#include "gdi/palette_entries.h"
#include "gdi/vga_colors.h"
#include "platform/display_mode.h"

using namespace platform::gdi;

namespace {

// Draws `from` (DIB coordinates) of the caller's DIB onto `to` (surface pixels).
bool DrawDib(const DrawTarget& target, const DibSource& source, uint64_t first_scan, uint64_t scan_count,
             const TransferRect& from, const TransferRect& to) {
  // The row source may keep a reference to `source`, so it must not outlive this call. A
  // run-length stream with a nonzero `first_scan` gives no rows and ends here as a failure.
  const std::unique_ptr<RowSource> rows = MakeDibRows(source, first_scan, scan_count);
  if (!rows) return false;
  // The rectangle is turned into top-down picture rows first. In a bottom-up DIB 100 rows high,
  // `from` with y 10 and height 20 becomes the picture rows from 100 - 10 - 20 = 70.
  Transfer(target, *rows, DibSourceRect(source.format, from.x, from.y, from.width, from.height), to);
  return true;
}

}  // namespace

INT SetDIBitsToDevice(HDC hdc, INT xDest, INT yDest, INT width, INT height, INT xSrc, INT ySrc, UINT startScan,
                      UINT numScans, const void* bits, const BITMAPINFO* info, UINT colorUse) {
  DrawTarget target;
  DibSource source;
  // GetTarget has to succeed before the next line dereferences FindDC's result. Negative extents
  // are refused here, while StretchDIBits lets them through.
  if (!GetTarget(hdc, target) || width < 0 || height < 0) return 0;
  const DcState& state = FindDC(hdc)->state;
  if (!PrepareDibSource(info, bits, colorUse, PaletteEntriesOf(state.palette), source)) return 0;
  // Only the origin follows the mapping mode: the extent is in device pixels.
  const TransferRect to{LogicalToDeviceX(state, xDest) + target.origin_x,
                        LogicalToDeviceY(state, yDest) + target.origin_y, width, height};
  // `ySrc` counts rows of the whole picture, while `startScan` and `numScans` tell which stored
  // rows `bits` holds. Uncompressed rows outside that band have no data to draw.
  if (!DrawDib(target, source, startScan, numScans, {xSrc, ySrc, width, height}, to)) return 0;
  return static_cast<INT>(numScans);
}

INT StretchDIBits(HDC hdc, INT xDest, INT yDest, INT destWidth, INT destHeight, INT xSrc, INT ySrc, INT srcWidth,
                  INT srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop) {
  DrawTarget target;
  DibSource source;
  if (rop != SRCCOPY || !GetTarget(hdc, target)) return 0;
  const DcState& state = FindDC(hdc)->state;
  if (!PrepareDibSource(info, bits, colorUse, PaletteEntriesOf(state.palette), source)) return 0;
  const int x0 = LogicalToDeviceX(state, xDest);
  const int y0 = LogicalToDeviceY(state, yDest);
  // Both corners are mapped and then subtracted, so the extent follows the mapping mode, sign
  // included. With two pixels to a unit and no offset, xDest 10 and destWidth 5 map to 20 and 30,
  // a width of 10. The surface origin would cancel out of the difference, so just the position
  // gets it.
  const TransferRect to{x0 + target.origin_x, y0 + target.origin_y, LogicalToDeviceX(state, xDest + destWidth) - x0,
                        LogicalToDeviceY(state, yDest + destHeight) - y0};
  if (!DrawDib(target, source, 0, static_cast<uint64_t>(source.format.height), {xSrc, ySrc, srcWidth, srcHeight}, to))
    return 0;
  // A source height may be negative, but the result is a count of rows, so its sign is dropped.
  return static_cast<INT>(srcHeight < 0 ? -srcHeight : srcHeight);
}

namespace {

// The colour table that GetDIBits gives a DIB of `depth` bits read through `palette`:
// the palette's own entries, or for the default palette the DDB table of that depth. A
// display of fixed colours shows each entry as the nearest of them, and so does the table:
// the bitmap's pixels, which are those colours, then keep them.
std::vector<RGBQUAD> TableForPalette(HPALETTE palette, int depth) {
  const bool fixed_colors = platform::CurrentDisplayMode().fixed_colors();
  if (palette == GetStockObject(DEFAULT_PALETTE) && (!fixed_colors || depth == 1)) return StandardColors(depth);
  std::vector<RGBQUAD> table(std::size_t{1} << depth);
  const std::vector<PALETTEENTRY>& entries = PaletteEntriesOf(palette);
  for (std::size_t i = 0; i < table.size() && i < entries.size(); ++i) {
    const PALETTEENTRY& entry = entries[i];
    table[i] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
    if (fixed_colors) table[i] = kVgaColors[NearestVgaColor(QuadToRgb(table[i]))];
  }
  return table;
}

// Writes the table into the caller's BITMAPINFO, no further than its block reaches.
void StoreTable(BITMAPINFO* info, const DibFormat& format, const std::vector<RGBQUAD>& table, UINT color_use) {
  auto* out = reinterpret_cast<uint8_t*>(info) + format.table_offset;
  // DIB_PAL_COLORS tables hold 16-bit palette indices in place of 4-byte colours.
  const std::size_t entry_size = color_use == DIB_PAL_COLORS ? 2 : 4;
  std::size_t count = std::min<std::size_t>(table.size(), format.table_entries);
  // The division keeps whole entries: with 10 bytes in reach and 4 to an entry, 2 are written.
  count = std::min<std::size_t>(count, AccessibleBytes(out, count * entry_size, info) / entry_size);
  for (std::size_t i = 0; i < count; ++i) {
    if (color_use == DIB_PAL_COLORS) {
      // Entry i names palette entry i, so pixel values serve directly as palette indices.
      const auto index = static_cast<WORD>(i);
      std::memcpy(out + 2 * i, &index, 2);
    } else {
      std::memcpy(out + 4 * i, &table[i], 4);
    }
  }
}

}  // namespace

INT GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info, UINT colorUse) {
  const DeviceContext* dc = FindDC(hdc);
  Bitmap* source = Find<Bitmap>(bitmap);
  DibFormat format;
  // The header is input as well as output: its size, depth and compression choose the format that
  // the bitmap is converted to.
  if (dc == nullptr || source == nullptr || info == nullptr || !ReadDibFormat(&info->bmiHeader, format)) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  header.biPlanes = 1;
  // An uncompressed size is known from the format, so it is stored before `bits` is looked at and
  // a call with null `bits` can ask for it. A run-length size is known only after encoding, and
  // GetRunLengthBits stores it.
  if (format.compression == BI_RGB) {
    const uint64_t image_size = format.row_bytes * static_cast<uint64_t>(format.height);
    if (image_size > UINT32_MAX) return 0;
    header.biSizeImage = static_cast<DWORD>(image_size);
  }
  std::vector<RGBQUAD> table;
  if (format.bits_per_pixel <= 8) {
    // Only the entries that the header reserves: the pixels may name no other.
    table = TableForPalette(dc->state.palette, format.bits_per_pixel);
    // At least one entry stays for the conversion even if the header reserves none; StoreTable
    // then still writes nothing.
    table.resize(std::min<std::size_t>(table.size(), std::max<uint32_t>(format.table_entries, 1)));
    StoreTable(info, format, table, colorUse);
  }
  // This branch comes before the null test on `bits` because GetRunLengthBits handles null itself.
  if (format.compression != BI_RGB)
    return GetRunLengthBits(source->surface(), format, table, startScan, numScans, bits, info);
  // The comparison keeps the unsigned subtraction from wrapping when `startScan` lies past the
  // picture. For height 100 and `startScan` 90, 10 rows are available, so a request for 20 gives
  // 10.
  const uint64_t available = startScan < static_cast<uint64_t>(format.height) ? format.height - startScan : 0;
  uint64_t rows = std::min<uint64_t>(numScans, available);
  if (bits == nullptr) return static_cast<INT>(rows);
  const void* packed = IsPackedBits(bits, info, format) ? info : nullptr;
  // The count shrinks to the whole rows that the caller's block can take: 10 rows of 40 bytes with
  // 250 bytes in reach become 6. The lower bound of 1 avoids dividing by zero.
  rows = std::min<uint64_t>(
      rows, AccessibleBytes(bits, rows * format.row_bytes, packed) / std::max<uint64_t>(format.row_bytes, 1));
  if (rows == 0 || format.row_bytes > INT32_MAX) return 0;
  // The DIB's rows [startScan, startScan + rows), bottom-up, the picture's top row first stored last.
  const auto row_bytes = static_cast<ptrdiff_t>(format.row_bytes);
  auto* first = static_cast<uint8_t*>(bits);
  // A bottom-up DIB is written through a surface that starts at the last stored row and steps
  // backwards. With 3 rows of 40 bytes, surface row 0 is at byte 80 and row 2 at byte 0.
  const DrawTarget target = WholeSurfaceTarget(
      {format.top_down ? first : first + (static_cast<ptrdiff_t>(rows) - 1) * row_bytes,
       format.top_down ? row_bytes : -row_bytes, format.width, static_cast<int>(rows), format.bits_per_pixel, table});
  // This uses the reduced row count, so that the band matches what is stored. Bottom-up with
  // height 100, `startScan` 10 and 20 rows, the band begins at picture row 70.
  const int band_top =
      format.top_down ? static_cast<int>(startScan) : static_cast<int>(format.height - startScan - rows);
  SurfaceRows from(source->surface());
  Transfer(target, from, {0, band_top, format.width, static_cast<int>(rows)},
           {0, 0, format.width, static_cast<int>(rows)});
  return static_cast<INT>(rows);
}

namespace {

// Stores the DIB's rows [first_scan, first_scan + scan_count) into the bitmap, their colours
// mapped through the DC's palette, the picture's top left at the bitmap's, at `to_width` x
// `to_height` (0: the DIB's own size); false for a DIB that cannot be read. Bits that hold
// no row there leave the bitmap as it was.
bool StoreDibRows(Bitmap& bitmap, const DeviceContext* dc, const BITMAPINFO* info, const void* bits, UINT color_use,
                  uint64_t first_scan, uint64_t scan_count, int to_width = 0, int to_height = 0) {
  DibSource source;
  const std::vector<PALETTEENTRY>& palette = dc != nullptr ? PaletteEntriesOf(dc->state.palette) : PaletteEntriesOf(0);
  if (!PrepareDibSource(info, bits, color_use, palette, source)) return false;
  DrawTarget target = WholeSurfaceTarget(bitmap.surface());
  target.palette = dc != nullptr ? dc->state.palette : 0;  // a palette device maps colours through it
  const std::unique_ptr<RowSource> rows =
      MakeDibRows(source, first_scan, std::min<uint64_t>(scan_count, static_cast<uint64_t>(source.format.height)));
  if (rows)
    Transfer(target, *rows, {0, 0, source.format.width, source.format.height},
             {0, 0, to_width != 0 ? to_width : source.format.width, to_height != 0 ? to_height : source.format.height});
  return true;
}

}  // namespace

INT SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
              UINT colorUse) {
  Bitmap* target = Find<Bitmap>(bitmap);
  DibFormat format;
  if (target == nullptr || info == nullptr || !ReadDibFormat(&info->bmiHeader, format)) return 0;
  if (startScan >= static_cast<uint64_t>(format.height)) return 0;
  const uint64_t scans = std::min<uint64_t>(numScans, format.height - startScan);
  if (!StoreDibRows(*target, FindDC(hdc), info, bits, colorUse, startScan, scans)) return 0;
  return static_cast<INT>(scans);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT colorUse) {
  DibFormat format;
  if (!ReadDibFormat(header, format) || format.width > kMaxBitmapSide || format.height > kMaxBitmapSide) return 0;
  const DeviceContext* dc = FindDC(hdc);
  // A DIB-driver DC makes bitmaps of its own depth; every other DC those of the screen.
  const HBITMAP bitmap = dc != nullptr && dc->device == Device::dib
                             ? NewBitmap(format.width, format.height, dc->dib.bits_per_pixel,
                                         {dc->dib.colors.begin(), dc->dib.colors.end()})
                             : NewScreenBitmap(format.width, format.height);
  if (bitmap == 0 || (init & CBM_INIT) == 0) return bitmap;
  if (!StoreDibRows(*Find<Bitmap>(bitmap), dc, info, bits, colorUse, 0, UINT64_MAX, format.width, format.height)) {
    DeleteObject(bitmap);
    return 0;
  }
  return bitmap;
}
