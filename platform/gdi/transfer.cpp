/*
 * Copies a rectangle of source rows onto a target, stretching, mirroring, clipping and converting
 * on the way. Transfer reduces each direction to an Axis, narrows the destination to pixels that
 * are both visible and backed by the source, and sets the source's window before it asks for a
 * row. A Converter, built once a draw, holds the table from source index to target value or the
 * matcher for direct colours. Each row then goes, clip by clip, to the packed conversion,
 * WriteSpanFast or WriteSpan. SurfaceRows is the source for pixels that already lie in a surface.
 */
#include "gdi/transfer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/cache_bypass.h"
#include "gdi/row_conversion.h"
#include "gdi/system_palette.h"

namespace platform::gdi {
namespace {

// Maps the destination pixels of one axis to source pixels, nearest pixel first.
struct Axis {
  int dest0 = 0;
  int dest_length = 0;
  int src0 = 0;
  int src_length = 0;
  bool flip = false;

  // A negative size is turned into a lower start and a positive length: position 10 with size -4
  // becomes pixels 6 to 9. Two negative sizes cancel out, so flip is set when just one side is
  // mirrored.
  Axis(int dest_pos, int dest_size, int src_pos, int src_size)
      : dest0(dest_size < 0 ? dest_pos + dest_size : dest_pos),
        dest_length(dest_size < 0 ? -dest_size : dest_size),
        src0(src_size < 0 ? src_pos + src_size : src_pos),
        src_length(src_size < 0 ? -src_size : src_size),
        flip((dest_size < 0) != (src_size < 0)) {}

  // Transfer leaves on an empty axis, which keeps source_of from dividing by zero.
  bool empty() const { return dest_length == 0 || src_length == 0; }
  // Added in 64 bits and held at INT32_MAX, as position plus length can pass the range of an int.
  int dest_end() const { return static_cast<int>(std::min<int64_t>(INT32_MAX, int64_t{dest0} + dest_length)); }
  bool one_to_one() const { return !flip && dest_length == src_length; }
  // Rounds down. Two source pixels over four destination pixels give 0, 0, 1, 1; eight over four
  // give 0, 2, 4, 6, the others being skipped. With flip the offset is counted from the far end,
  // so the first destination pixel takes the last offset.
  int64_t source_of(int dest) const {
    int64_t offset = static_cast<int64_t>(dest) - dest0;
    if (flip) offset = dest_length - 1 - offset;
    if (src_length == dest_length) return src0 + offset;  // no division for each row drawn 1:1
    return src0 + offset * src_length / dest_length;
  }
  // The destination pixels in [from, to) whose source pixel lies in [0, extent).
  std::pair<int, int> valid_range(int from, int to, int extent) const {
    // The source position only rises or only falls along the axis, so trimming both ends is
    // enough. Ten pixels at 0 drawn 1:1 from source -2 with an extent of 5 leave [2, 7). If
    // nothing fits, the two ends meet.
    from = std::max(from, dest0);
    to = std::min(to, dest_end());
    auto inside = [&](int dest) {
      const int64_t s = source_of(dest);
      return s >= 0 && s < extent;
    };
    while (from < to && !inside(from)) ++from;
    while (to > from && !inside(to - 1)) --to;
    return {from, to};
  }
};

// The shortest row for which laying out the table for the wide lookup, once a draw, pays.
constexpr int kWideLookupRow = 128;

// Turns source pixels into the target's pixel values.
struct Converter {
  // The matcher is made for a target that stores indices; one that stores colours needs none. The
  // reference to the target's surface means that the target must outlive the converter.
  Converter(const DrawTarget& target, const RowSource& source) : dest(target.surface), format(source.format) {
    ColorChoices choices;
    if (dest.device_palette) {
      choices = ChoicesThrough(target.palette);
      matcher.emplace(choices.colors, choices.indices);
    } else if (dest.indexed()) {
      matcher.emplace(dest.colors);
    }
    // Direct colours have no index to look up, so the table stays zero and they are matched pixel
    // by pixel in WriteSpan.
    if (format != RowFormat::index8) return;
    // Between the display's own surfaces the indices stay as they are.
    const bool keeps_indices = dest.device_palette && source.device_palette;
    // The cases run from cheapest to dearest, with the search for the nearest colour late. Taking
    // a colour in its own place also keeps two entries of equal colour apart, where a search by
    // colour could not tell them from each other.
    for (std::size_t i = 0; i < native.size(); ++i) {
      // A DIB drawn through the palette made of its own table finds each colour in its place.
      const bool in_place = i < choices.colors.size() && QuadToRgb(choices.colors[i]) == source.palette[i];
      native[i] = keeps_indices    ? static_cast<uint32_t>(i)
                  : in_place       ? choices.indices[i]
                  : dest.indexed() ? matcher->nearest(source.palette[i])
                                   : source.palette[i];
    }
    native_is_identity = IsIdentityMap(native.data());
  }

  const Surface& dest;
  RowFormat format;
  // What each source index becomes in the target: an index where it is indexed, otherwise a
  // colour.
  std::array<uint32_t, 256> native{};
  bool native_is_identity = false;
  std::optional<ColorMatcher> matcher;
  bool past_cache = false;            // 8-bit rows onto 32 bits store past the caches
  std::optional<ColorPlanes> planes;  // `native` for the wide lookup, where rows are long enough to pay for it
};

// Destination pixels [x0, x1) of a 4-bit row from the indices src[x0..x1), two to a byte
// where both halves of the byte are drawn.
void IndicesToNibbles(const uint8_t* src, uint8_t* row, int x0, int x1, const uint32_t* native) {
  // The left pixel of a pair is the high half of its byte. An odd first pixel and an unpaired last
  // one share their byte with a pixel outside the span, so they are stored singly. For [3, 8),
  // pixel 3 goes alone, then 4 with 5 and 6 with 7.
  int x = x0;
  if (x < x1 && (x & 1)) StorePixel(row, 4, x, native[src[x]]), ++x;
  for (; x + 1 < x1; x += 2)
    row[x >> 1] = static_cast<uint8_t>((native[src[x]] & 0x0F) << 4 | (native[src[x + 1]] & 0x0F));
  if (x < x1) StorePixel(row, 4, x, native[src[x]]);
}

// The unstretched copy onto a 32-bit surface, where nearly every frame's image goes, and into
// an 8-bit DIB, where the DIB driver copies and expands images.
bool WriteSpanFast(Converter& conv, uint8_t* row, int x0, int x1, const uint8_t* src, ptrdiff_t offset) {
  // False means that nothing was written and the caller must use WriteSpan. Adding `offset` to a
  // destination x gives the pixel's place in the source window.
  if (conv.dest.bits_per_pixel == 8 && conv.format == RowFormat::index8) {  // into an 8-bit DIB
    IndicesToIndices(src + x0 + offset, row + x0, x1 - x0, conv.native.data(), conv.native_is_identity);
    return true;
  }
  if (conv.dest.bits_per_pixel == 4 && conv.format == RowFormat::index8) {  // onto the VGA display
    IndicesToNibbles(src + offset, row, x0, x1, conv.native.data());
    return true;
  }
  if (conv.dest.bits_per_pixel != 32) return false;
  auto* out = reinterpret_cast<uint32_t*>(row) + x0;
  switch (conv.format) {
    case RowFormat::index8:
      if (conv.past_cache)
        IndicesToXrgbPastCache(src + x0 + offset, out, x1 - x0, conv.native.data(),
                               conv.planes ? &*conv.planes : nullptr);
      else
        IndicesToXrgb(src + x0 + offset, out, x1 - x0, conv.native.data(), conv.planes ? &*conv.planes : nullptr);
      return true;
    case RowFormat::bgr24: BgrToXrgb(src + 3 * (x0 + offset), out, x1 - x0); return true;
    default: return false;
  }
}

// Writes destination pixels [x0, x1) of `row` from the source row `src`; `column(x)` gives
// the source pixel's offset within the row's window.
template <typename Column>
void WriteSpan(Converter& conv, uint8_t* row, int x0, int x1, const uint8_t* src, Column column) {
  const int depth = conv.dest.bits_per_pixel;
  // The format is chosen once a span here, outside the pixel loops. Each case returns, so the loop
  // further down serves the other depths.
  if (depth == 32) {
    auto* out = reinterpret_cast<uint32_t*>(row);
    switch (conv.format) {
      case RowFormat::index8:
        for (int x = x0; x < x1; ++x) out[x] = conv.native[src[column(x)]];
        return;
      case RowFormat::bgr24:
        for (int x = x0; x < x1; ++x) out[x] = LoadBgr(src + 3 * static_cast<ptrdiff_t>(column(x)));
        return;
      case RowFormat::xrgb32:
        // memcpy because the source bytes need not be aligned for a 32-bit read.
        for (int x = x0; x < x1; ++x) std::memcpy(out + x, src + 4 * static_cast<ptrdiff_t>(column(x)), 4);
        return;
    }
  }
  for (int x = x0; x < x1; ++x) {
    const ptrdiff_t c = column(x);
    uint32_t value;
    switch (conv.format) {
      case RowFormat::index8: value = conv.native[src[c]]; break;
      case RowFormat::bgr24: value = LoadBgr(src + 3 * c); break;
      default: {
        std::memcpy(&value, src + 4 * c, 4);
        value &= 0xFFFFFFu;
      }
    }
    // Indices already became target values through the table, and 24 bits hold the colour itself;
    // the rest needs a search for each pixel.
    if (depth != 24 && conv.format != RowFormat::index8) value = conv.matcher->nearest(value);
    StorePixel(row, depth, x, value);
  }
}

Rect BoundingBox(const DrawTarget& target, const Rect& area) {
  // Starts inside out so that the first piece sets all four sides. With no visible piece it stays
  // so, and Transfer stops there. Gaps between pieces are inside the box, which is why the rows
  // are clipped again later.
  Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  ForEachVisiblePart(target, area, [&](const Rect& piece) {
    box = {std::min(box.left, piece.left), std::min(box.top, piece.top), std::max(box.right, piece.right),
           std::max(box.bottom, piece.bottom)};
  });
  return box;
}

}  // namespace

SurfaceRows::SurfaceRows(const Surface& surface) : SurfaceRows(surface, surface.height, 0) {}

SurfaceRows::SurfaceRows(const Surface& rows, int picture_height, int first_row)
    : surface_(rows), first_row_(first_row) {
  // These belong to the base class, so they cannot stand in the initialiser list.
  width = rows.width;
  height = picture_height;
  const Surface& surface = rows;
  format = surface.bits_per_pixel == 24   ? RowFormat::bgr24
           : surface.bits_per_pixel == 32 ? RowFormat::xrgb32
                                          : RowFormat::index8;
  if (surface.bits_per_pixel == 1 || surface.bits_per_pixel == 4) packed_bits = surface.bits_per_pixel;
  device_palette = surface.device_palette;
  // Bounded by both sizes; indices beyond a shorter colour table stay 0, which is black.
  for (std::size_t i = 0; i < surface.colors.size() && i < palette.size(); ++i)
    palette[i] = QuadToRgb(surface.colors[i]);
}

const uint8_t* SurfaceRows::packed_row(int y) {
  // With first_row 100 and a height of 50, rows 100 to 149 are found at 0 to 49 of the surface;
  // others give null and are skipped by Transfer.
  if (y < first_row_ || y - first_row_ >= surface_.height) return nullptr;
  return surface_.row(y - first_row_);
}

const uint8_t* SurfaceRows::row(int y) {
  const uint8_t* bytes = packed_row(y);
  if (bytes == nullptr) return nullptr;
  switch (surface_.bits_per_pixel) {
    case 8: return bytes + window_x0;
    case 24: return bytes + 3 * static_cast<ptrdiff_t>(window_x0);
    case 32: return bytes + 4 * static_cast<ptrdiff_t>(window_x0);
    default:
      // The buffer begins at window_x0, so unlike the cases above the pointer is not shifted. It
      // is used again for the next row, so a returned row lasts only until then.
      unpacked_.resize(static_cast<std::size_t>(window_x1 - window_x0));
      UnpackIndices(bytes, surface_.bits_per_pixel, window_x0, window_x1, unpacked_.data());
      return unpacked_.data();
  }
}

void Transfer(const DrawTarget& target, RowSource& source, const TransferRect& from, const TransferRect& to) {
  const Axis columns(to.x, to.width, from.x, from.width);
  const Axis rows(to.y, to.height, from.y, from.height);
  if (columns.empty() || rows.empty()) return;
  const Rect box = BoundingBox(target, {columns.dest0, rows.dest0, columns.dest_end(), rows.dest_end()});
  if (IsEmpty(box)) return;
  const auto [x_begin, x_end] = columns.valid_range(box.left, box.right, source.width);
  const auto [y_begin, y_end] = rows.valid_range(box.top, box.bottom, source.height);
  if (x_begin >= x_end || y_begin >= y_end) return;

  const auto first_column = static_cast<int>(columns.source_of(x_begin));
  const auto last_column = static_cast<int>(columns.source_of(x_end - 1));
  // On a mirrored axis the first column is the higher one, hence the min and max. The end is
  // exclusive.
  source.window_x0 = std::min(first_column, last_column);
  source.window_x1 = std::max(first_column, last_column) + 1;
  // Left empty for a 1:1 copy, which the tests below rely on. Otherwise it spares a division for
  // each pixel of each row.
  std::vector<int32_t> column_map;
  if (!columns.one_to_one()) {
    column_map.resize(static_cast<std::size_t>(x_end - x_begin));
    for (int x = x_begin; x < x_end; ++x)
      column_map[static_cast<std::size_t>(x - x_begin)] = static_cast<int32_t>(columns.source_of(x) - source.window_x0);
  }
  // Meant for the 1:1 case, where the window starts at first_column: with x_begin at 20 it is -20,
  // so pixel 20 reads the window's first pixel.
  const ptrdiff_t linear_offset = static_cast<ptrdiff_t>(first_column) - source.window_x0 - x_begin;

  Converter conv(target, source);
  conv.past_cache = conv.format == RowFormat::index8 && target.surface.bits_per_pixel == 32 &&
                    StoresPastCache(4 * static_cast<std::size_t>(x_end - x_begin) * (y_end - y_begin));
  // 1- and 4-bit rows copied 1:1 onto 32 bits go from the packed pixels straight to the target.
  const bool from_packed = source.packed_bits != 0 && column_map.empty() && target.surface.bits_per_pixel == 32;
  if (conv.format == RowFormat::index8 && target.surface.bits_per_pixel == 32 && column_map.empty() && !from_packed &&
      x_end - x_begin >= kWideLookupRow && HasWideIndexLookup())
    conv.planes = PlanesOf(conv.native.data());
  // Mirrored rows already reverse the order, so a bottom_first source with flip is walked from the
  // top of the target and still asked for its rows bottom to top.
  const bool bottom_up_order = source.bottom_first != rows.flip;
  for (int step = 0; step < y_end - y_begin; ++step) {
    const int y = bottom_up_order ? y_end - 1 - step : y_begin + step;
    const auto source_y = static_cast<int>(rows.source_of(y));
    const uint8_t* src = from_packed ? source.packed_row(source_y) : source.row(source_y);
    // A row without data leaves the target's pixels as they were.
    if (src == nullptr) continue;
    uint8_t* out = target.surface.row(y);
    for (const Rect& clip : target.clip()) {
      if (y < clip.top || y >= clip.bottom) continue;
      const int x0 = std::max({clip.left, x_begin, 0});
      const int x1 = std::min({clip.right, x_end, target.surface.width});
      if (x0 >= x1) continue;
      // Packed rows start at column 0 and not at the window, so the source column is given in
      // full.
      if (from_packed)
        PackedIndicesToXrgb(src, source.packed_bits, first_column + (x0 - x_begin), x1 - x0,
                            reinterpret_cast<uint32_t*>(out) + x0, conv.native.data());
      else if (!column_map.empty())
        WriteSpan(conv, out, x0, x1, src,
                  [&, first = x_begin](int x) { return column_map[static_cast<std::size_t>(x - first)]; });
      else if (!WriteSpanFast(conv, out, x0, x1, src, linear_offset))
        WriteSpan(conv, out, x0, x1, src, [&](int x) { return x + linear_offset; });
    }
  }
  // Comes after the last row and before the pixels are marked as drawn.
  if (conv.past_cache) FinishStoresPastCache();
  ForEachVisiblePart(target, {x_begin, y_begin, x_end, y_end}, [&](const Rect& piece) { MarkDrawn(target, piece); });
}

}  // namespace platform::gdi
