// Copies between DCs (BitBlt, StretchBlt) and fills by raster operation (PatBlt).
#include <cstring>

#include "gdi/drawing.h"
#include "gdi/transfer.h"

using namespace platform::gdi;

namespace {

// A logical rectangle of a DC as the engine takes it: surface pixels, the signs of its
// width and height kept, so that a flipped mapping mirrors.
TransferRect SurfaceTransferRect(const DrawTarget& target, const DcState& state, int x, int y, int width, int height) {
  // Both corners are converted and then subtracted, so rectangles that adjoin in logical units
  // share their edge however the mapping rounds. If y maps to 100 and y + height to 80, the height
  // is -20. The origin shifts only the corner.
  const int x0 = LogicalToDeviceX(state, x), y0 = LogicalToDeviceY(state, y);
  return {x0 + target.origin_x, y0 + target.origin_y, LogicalToDeviceX(state, x + width) - x0,
          LogicalToDeviceY(state, y + height) - y0};
}

// Raster operations that need no source; false for the others.
bool ApplyWithoutSource(const DrawTarget& target, const DcState& state, const Rect& area, DWORD rop) {
  switch (rop) {
    case BLACKNESS: FillWithColor(target, area, RGB(0, 0, 0)); return true;
    case WHITENESS: FillWithColor(target, area, RGB(255, 255, 255)); return true;
    case DSTINVERT: InvertArea(target, area); return true;
    case PATCOPY: FillWithBrush(target, area, BrushOf(state)); return true;
    default: return false;
  }
}

// Turns signed extents into an ordered rectangle: x 50 with width -20 becomes 30 to 50.
Rect Normalised(const TransferRect& rect) {
  const int x0 = rect.width < 0 ? rect.x + rect.width : rect.x;
  const int y0 = rect.height < 0 ? rect.y + rect.height : rect.y;
  return {x0, y0, x0 + (rect.width < 0 ? -rect.width : rect.width),
          y0 + (rect.height < 0 ? -rect.height : rect.height)};
}

// The rows [top, bottom) of a surface, copied, so that a copy within one surface never
// reads pixels it has already overwritten.
class SnapshotRows : public SurfaceRows {
 public:
  // The storage belongs to the caller because the base class is built before any member of this
  // class could be; it must outlive the rows.
  SnapshotRows(const Surface& surface, int top, int bottom, std::vector<uint8_t>& storage)
      : SurfaceRows(Copy(surface, top, bottom, storage), surface.height, top) {}

 private:
  static Surface Copy(const Surface& surface, int top, int bottom, std::vector<uint8_t>& storage) {
    // A negative stride means that rows run backwards in memory. Rows are therefore copied one at
    // a time, and the copy always runs forwards.
    const std::size_t row_bytes = static_cast<std::size_t>(surface.stride < 0 ? -surface.stride : surface.stride);
    storage.resize(row_bytes * static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y)
      std::memcpy(storage.data() + row_bytes * static_cast<std::size_t>(y - top), surface.row(y), row_bytes);
    Surface copy = surface;
    copy.top = storage.data();
    copy.stride = static_cast<ptrdiff_t>(row_bytes);
    // Row 0 of the copy is row `top` of the surface, which is why the base class is also given
    // `top` and the full height.
    copy.height = bottom - top;
    return copy;
  }
};

}  // namespace

BOOL StretchBlt(HDC hdcDest, INT xDest, INT yDest, INT destWidth, INT destHeight, HDC hdcSrc, INT xSrc, INT ySrc,
                INT srcWidth, INT srcHeight, DWORD rop) {
  DrawTarget target;
  if (!GetTarget(hdcDest, target)) return FALSE;
  const DcState& state = FindDC(hdcDest)->state;
  const TransferRect to = SurfaceTransferRect(target, state, xDest, yDest, destWidth, destHeight);
  // Tried before the source DC is looked at, so these operations work without a valid one. Of the
  // rest only SRCCOPY is carried out; others return FALSE.
  if (ApplyWithoutSource(target, state, Normalised(to), rop)) return TRUE;
  DrawTarget source;
  if (rop != SRCCOPY || !GetTarget(hdcSrc, source)) return FALSE;
  const TransferRect from = SurfaceTransferRect(source, FindDC(hdcSrc)->state, xSrc, ySrc, srcWidth, srcHeight);
  // Different pixel memory cannot overlap, so the source is read in place; the same memory needs a
  // snapshot.
  if (source.surface.top != target.surface.top) {
    SurfaceRows rows(source.surface);
    Transfer(target, rows, from, to);
    return TRUE;
  }
  // Limits the snapshot to rows that exist. A source wholly outside its surface draws nothing and
  // still succeeds.
  const Rect read = Intersect(Normalised(from), source.surface.bounds());
  if (IsEmpty(read)) return TRUE;
  std::vector<uint8_t> storage;
  SnapshotRows rows(source.surface, read.top, read.bottom, storage);
  Transfer(target, rows, from, to);
  return TRUE;
}

// Equal logical sizes can still scale or mirror, when the two DCs map them differently.
BOOL BitBlt(HDC hdcDest, INT xDest, INT yDest, INT width, INT height, HDC hdcSrc, INT xSrc, INT ySrc, DWORD rop) {
  return StretchBlt(hdcDest, xDest, yDest, width, height, hdcSrc, xSrc, ySrc, width, height, rop);
}

// Returns FALSE for an operation that needs a source, SRCCOPY included.
BOOL PatBlt(HDC hdc, INT x, INT y, INT width, INT height, DWORD rop) {
  DrawTarget target;
  if (!GetTarget(hdc, target)) return FALSE;
  const DcState& state = FindDC(hdc)->state;
  return ApplyWithoutSource(target, state, Normalised(SurfaceTransferRect(target, state, x, y, width, height)), rop)
             ? TRUE
             : FALSE;
}
