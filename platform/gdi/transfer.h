// The one engine behind every copy of pixels from a source onto a DC: SetDIBitsToDevice,
// StretchDIBits, BitBlt, StretchBlt, GetDIBits and CreateDIBitmap all end here. It clips to
// the target, maps each destination pixel to its nearest source pixel (COLORONCOLOR) and
// converts between the pixel formats.
#pragma once

#include <array>
#include <vector>

#include "gdi/device_context.h"

namespace platform::gdi {

enum class RowFormat { index8, bgr24, xrgb32 };

// Rows of a source picture, row 0 at the top.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The pixels of row `y` from column `window_x0` on, in `format`; nullptr where the source
  // has no data for that row. Rows of a `bottom_first` source must be asked for bottom to top.
  virtual const uint8_t* row(int y) = 0;
  // Where `packed_bits` is 1 or 4: row `y` as it is stored, its pixels packed, from column 0,
  // for the copies that read packed pixels themselves. Asked for as row() is, never both.
  virtual const uint8_t* packed_row(int) { return nullptr; }

  int width = 0;
  int height = 0;
  RowFormat format = RowFormat::index8;
  bool bottom_first = false;
  int packed_bits = 0;             // 1 or 4 where packed_row() gives rows
  std::array<Rgb, 256> palette{};  // index8: the colour of each index
  bool device_palette = false;     // index8: the indices are the palette device's own
  int window_x0 = 0;               // set by the engine before the first row is asked for
  int window_x1 = 0;
};

// Rows of a surface (a DDB, the screen, a DIB in memory).
class SurfaceRows : public RowSource {
 public:
  explicit SurfaceRows(const Surface& surface);
  // `rows` holds rows [first_row, first_row + rows.height) of a picture `picture_height` high.
  SurfaceRows(const Surface& rows, int picture_height, int first_row);
  const uint8_t* row(int y) override;
  const uint8_t* packed_row(int y) override;

 private:
  Surface surface_;
  int first_row_;
  std::vector<uint8_t> unpacked_;  // 1- and 4-bit rows, one index a byte
};

struct TransferRect {
  int x = 0;  // a negative width or height mirrors the picture
  int y = 0;
  int width = 0;
  int height = 0;
};

// Copies `from` (source picture pixels) onto `to` (target surface pixels).
void Transfer(const DrawTarget& target, RowSource& source, const TransferRect& from, const TransferRect& to);

}  // namespace platform::gdi
