// Device-independent bitmaps onto DCs: SetDIBitsToDevice and StretchDIBits.
#include "gdi/dib_rows.h"
#include "gdi/palette_entries.h"

using namespace platform::gdi;

namespace {

// Draws `from` (DIB coordinates) of the caller's DIB onto `to` (surface pixels).
bool DrawDib(const DrawTarget& target, const DibSource& source, uint64_t first_scan, uint64_t scan_count,
             const TransferRect& from, const TransferRect& to) {
  const std::unique_ptr<RowSource> rows = MakeDibRows(source, first_scan, scan_count);
  if (!rows) return false;
  return Transfer(target, *rows, DibSourceRect(source.format, from.x, from.y, from.width, from.height), to);
}

}  // namespace

INT SetDIBitsToDevice(HDC hdc, INT xDest, INT yDest, INT width, INT height, INT xSrc, INT ySrc,
                      UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
  DrawTarget target;
  DibSource source;
  if (!GetTarget(hdc, target) || width < 0 || height < 0) return 0;
  const DcState& state = FindDC(hdc)->state;
  if (!PrepareDibSource(info, bits, colorUse, PaletteEntriesOf(state.palette), source)) return 0;
  // Only the origin follows the mapping mode: the extent is in device pixels.
  const TransferRect to{LogicalToDeviceX(state, xDest) + target.origin_x, LogicalToDeviceY(state, yDest) + target.origin_y,
                        width, height};
  if (!DrawDib(target, source, startScan, numScans, {xSrc, ySrc, width, height}, to)) return 0;
  return static_cast<INT>(numScans);
}

INT StretchDIBits(HDC hdc, INT xDest, INT yDest, INT destWidth, INT destHeight, INT xSrc, INT ySrc,
                  INT srcWidth, INT srcHeight, const void* bits, const BITMAPINFO* info,
                  UINT colorUse, DWORD rop) {
  DrawTarget target;
  DibSource source;
  if (rop != SRCCOPY || !GetTarget(hdc, target)) return 0;
  const DcState& state = FindDC(hdc)->state;
  if (!PrepareDibSource(info, bits, colorUse, PaletteEntriesOf(state.palette), source)) return 0;
  const int x0 = LogicalToDeviceX(state, xDest);
  const int y0 = LogicalToDeviceY(state, yDest);
  const TransferRect to{x0 + target.origin_x, y0 + target.origin_y, LogicalToDeviceX(state, xDest + destWidth) - x0,
                        LogicalToDeviceY(state, yDest + destHeight) - y0};
  if (!DrawDib(target, source, 0, static_cast<uint64_t>(source.format.height), {xSrc, ySrc, srcWidth, srcHeight}, to))
    return 0;
  return static_cast<INT>(srcHeight < 0 ? -srcHeight : srcHeight);
}
