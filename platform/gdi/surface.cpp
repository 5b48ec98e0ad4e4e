/*
 * Reads, writes, fills and inverts pixels at each surface depth, and turns colours into
 * colour-table indices. Pixels travel as native values, an index or 0x00RRGGBB, which PixelRgb
 * resolves through the table when the surface is indexed. A single colour can be matched by the
 * plain search of NearestEntry, while ColorMatcher prepares a table once and remembers its answers
 * for many lookups. The pixel and span functions check no coordinates, so callers clip first.
 */
#include "gdi/surface.h"

#include <algorithm>
#include <cstring>

#include "gdi/row_conversion.h"
#include "gdi/vga_colors.h"

namespace platform::gdi {

// Rectangles that do not meet give right below left or bottom below top, not a zero rectangle, so
// test the result with IsEmpty before using its size.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

namespace {

// Tables of this many entries or fewer are searched whole.
constexpr std::size_t kWholeSearch = 32;

// The VGA's colours, each at its own index.
bool IsVgaTable(std::span<const RGBQUAD> colors, std::span<const uint8_t> indices) {
  if (colors.size() != kVgaColors.size() || (!indices.empty() && indices.size() != colors.size())) return false;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (QuadToRgb(colors[i]) != QuadToRgb(kVgaColors[i])) return false;
    if (!indices.empty() && indices[i] != i) return false;
  }
  return true;
}

}  // namespace

// The matcher keeps views of both arrays, which must outlive it and stay unchanged, since the
// sorted entries and cached answers are not refreshed. Without indices the entry number itself is
// the answer and has to fit a byte, hence the limit of 256.
ColorMatcher::ColorMatcher(std::span<const RGBQUAD> colors, std::span<const uint8_t> indices)
    // A plain colour table has at most 256 entries; a logical palette may have more.
    : colors_(colors.first(indices.empty() ? std::min<std::size_t>(colors.size(), 256) : colors.size())),
      indices_(indices) {
  vga_ = IsVgaTable(colors_, indices_);
  if (colors_.size() <= kWholeSearch) return;
  by_green_.reserve(colors_.size());
  for (std::size_t i = 0; i < colors_.size(); ++i)
    by_green_.push_back({colors_[i].rgbGreen, colors_[i].rgbRed, colors_[i].rgbBlue, static_cast<uint32_t>(i)});
  // Entries of equal green may end up in any order, so search compares entry numbers itself to
  // settle ties.
  std::sort(by_green_.begin(), by_green_.end(), [](const ByGreen& a, const ByGreen& b) { return a.green < b.green; });
}

std::size_t ColorMatcher::search(Rgb rgb) const {
  if (by_green_.empty()) return NearestEntry(colors_, rgb);
  const int red = static_cast<int>(rgb >> 16 & 0xFF);
  const int green = static_cast<int>(rgb >> 8 & 0xFF);
  const int blue = static_cast<int>(rgb & 0xFF);
  // The first entry whose green is not below the wanted one, or the end if there is none. One walk
  // goes up from here, the other down from the entry before it.
  const auto start = std::lower_bound(by_green_.begin(), by_green_.end(), green,
                                      [](const ByGreen& e, int value) { return e.green < value; }) -
                     by_green_.begin();
  uint32_t best = 0;
  int best_distance = INT32_MAX;
  auto consider = [&](const ByGreen& e) {
    const int dg = e.green - green;
    // An equal value must go on, as it may still tie and win by a lower entry number. With a best
    // distance of 25, a green difference of 5 is examined and one of 6 ends the walk.
    if (dg * dg > best_distance) return false;  // every entry farther on this side is farther still
    const int dr = e.red - red, db = e.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance || (distance == best_distance && e.entry < best)) {
      best_distance = distance;
      best = e.entry;
    }
    return true;
  };
  const auto count = static_cast<std::ptrdiff_t>(by_green_.size());
  for (std::ptrdiff_t up = start; up < count && consider(by_green_[static_cast<std::size_t>(up)]); ++up) {
  }
  for (std::ptrdiff_t down = start - 1; down >= 0 && consider(by_green_[static_cast<std::size_t>(down)]); --down) {
  }
  return best;
}

uint8_t ColorMatcher::nearest(Rgb rgb) {
  if (vga_) return NearestVgaColor(rgb);
  // Each colour has one slot, and a newcomer replaces what was there. The mask needs a
  // power-of-two cache size: 0x123456 folds to slot 0x574.
  CacheEntry& entry = cache_[(rgb ^ (rgb >> 12) ^ (rgb >> 20)) & (cache_.size() - 1)];
  // The extra bit tells cached black from an unfilled slot, whose key is 0.
  const uint32_t key = rgb | 0x01000000u;
  if (entry.key != key) {
    const std::size_t found = search(rgb);
    entry = {key, found < indices_.size() ? indices_[found] : static_cast<uint8_t>(found)};
  }
  return entry.index;
}

std::size_t NearestEntry(std::span<const RGBQUAD> colors, Rgb rgb) {
  const int red = static_cast<int>(rgb >> 16 & 0xFF);
  const int green = static_cast<int>(rgb >> 8 & 0xFF);
  const int blue = static_cast<int>(rgb & 0xFF);
  std::size_t best = 0;
  int best_distance = INT32_MAX;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const int dr = colors[i].rgbRed - red;
    const int dg = colors[i].rgbGreen - green;
    const int db = colors[i].rgbBlue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return best;
}

// An indexed surface is searched anew on each call, so convert a fill colour once rather than per
// pixel.
uint32_t NativePixel(const Surface& surface, Rgb rgb) {
  if (!surface.indexed()) return rgb;
  return static_cast<uint8_t>(
      NearestEntry(surface.colors.first(std::min<std::size_t>(surface.colors.size(), 256)), rgb));
}

uint32_t ReadNative(const Surface& surface, int x, int y) {
  const uint8_t* row = surface.row(y);
  switch (surface.bits_per_pixel) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
    case 1: return row[x >> 3] >> (7 - (x & 7)) & 1u;
    case 4: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case 8: return row[x];
    case 24: return LoadBgr(row + 3 * static_cast<ptrdiff_t>(x));
    default: {
      uint32_t value;
      std::memcpy(&value, row + 4 * static_cast<ptrdiff_t>(x), 4);
      return value & 0xFFFFFFu;
    }
  }
}

Rgb PixelRgb(const Surface& surface, int x, int y) {
  const uint32_t value = ReadNative(surface, x, y);
  if (!surface.indexed()) return value;
  // An index past the end of a short colour table reads as black.
  return value < surface.colors.size() ? QuadToRgb(surface.colors[value]) : 0;
}

void WriteNative(const Surface& surface, int x, int y, uint32_t value) {
  StorePixel(surface.row(y), surface.bits_per_pixel, x, value);
}

// x1 must not be less than x0, because the 8-bit case turns the difference into an unsigned
// length.
void FillSpan(const Surface& surface, int y, int x0, int x1, uint32_t value) {
  uint8_t* row = surface.row(y);
  switch (surface.bits_per_pixel) {
    case 8: std::memset(row + x0, static_cast<int>(value & 0xFF), static_cast<std::size_t>(x1 - x0)); return;
    case 32: std::fill(reinterpret_cast<uint32_t*>(row) + x0, reinterpret_cast<uint32_t*>(row) + x1, value); return;
    default:
      for (int x = x0; x < x1; ++x) WriteNative(surface, x, y, value);
  }
}

void InvertSpan(const Surface& surface, int y, int x0, int x1) {
  // Flipping all the index bits makes a second call restore the first: at 4 bits, index 3 becomes
  // 12 and then 3 again.
  const uint32_t mask = surface.indexed() ? (1u << surface.bits_per_pixel) - 1 : 0xFFFFFFu;
  for (int x = x0; x < x1; ++x) WriteNative(surface, x, y, ReadNative(surface, x, y) ^ mask);
}

}  // namespace platform::gdi
