/*
 * Turns a colour into an 8 x 8 tile of colour-table indices. OrderedDither has NextPick choose 64
 * entries one after another, each correcting the error the earlier ones left, then sorts them by
 * Luma and deals them out through the threshold matrix, which is built at compile time.
 * VgaBrushPattern keeps recent results in static storage, so a repeated colour skips that search.
 */
#include "gdi/ordered_dither.h"

#include <algorithm>

#include "gdi/vga_colors.h"

namespace platform::gdi {
namespace {

// The dispersed-dot matrix: each doubling puts the four quarter-steps of a 2 x 2 cell
// (0, 2 / 3, 1) over the smaller matrix repeated.
constexpr std::array<uint8_t, 64> MakeThresholds() {
  std::array<uint8_t, 64> matrix{};
  constexpr int kCell[2][2] = {{0, 2}, {3, 1}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int value = 0;
      // The lowest coordinate bits go in first and so weigh most: (1, 0) gives 2, 8, 32 and (1, 1)
      // gives 1, 4, 16, which keeps neighbouring cells far apart in value.
      for (int bit = 0; bit < 3; ++bit) value = value * 4 + kCell[(y >> bit) & 1][(x >> bit) & 1];
      matrix[static_cast<std::size_t>(y * 8 + x)] = static_cast<uint8_t>(value);
    }
  }
  return matrix;
}

constexpr std::array<uint8_t, 64> kThresholds = MakeThresholds();

int Luma(const RGBQUAD& c) { return 299 * c.rgbRed + 587 * c.rgbGreen + 114 * c.rgbBlue; }

// The table entry that brings the average of `count` picks summing to `sum` plus it
// nearest to `target` (all scaled by count + 1); ties go to the lower index.
std::size_t NextPick(const std::array<int64_t, 3>& sum, int count, const std::array<int64_t, 3>& target,
                     std::span<const RGBQUAD> colors) {
  std::size_t best = 0;
  int64_t best_error = INT64_MAX;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // Comparing sums with the target times count + 1 avoids dividing, so no rounding disturbs the
    // choice.
    const int64_t dr = sum[0] + colors[i].rgbRed - target[0] * (count + 1);
    const int64_t dg = sum[1] + colors[i].rgbGreen - target[1] * (count + 1);
    const int64_t db = sum[2] + colors[i].rgbBlue - target[2] * (count + 1);
    const int64_t error = dr * dr + dg * dg + db * db;
    if (error < best_error) {
      best_error = error;
      best = i;
    }
  }
  return best;
}

}  // namespace

bool BrushPattern::solid() const {
  return std::all_of(cells.begin(), cells.end(), [&](uint8_t cell) { return cell == cells[0]; });
}

const std::array<uint8_t, 64>& DitherThresholds() { return kThresholds; }

BrushPattern OrderedDither(Rgb rgb, std::span<const RGBQUAD> colors) {
  BrushPattern pattern;
  // A cell holds its index in one byte, so entries past 255 could not be named.
  colors = colors.first(std::min<std::size_t>(colors.size(), 256));
  if (colors.empty()) return pattern;
  const std::array<int64_t, 3> target{rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
  std::array<int64_t, 3> sum{};
  std::array<uint8_t, 64> picks{};
  for (int count = 0; count < 64; ++count) {
    const std::size_t pick = NextPick(sum, count, target, colors);
    sum[0] += colors[pick].rgbRed;
    sum[1] += colors[pick].rgbGreen;
    sum[2] += colors[pick].rgbBlue;
    picks[static_cast<std::size_t>(count)] = static_cast<uint8_t>(pick);
  }
  // With black and white for 0x808080, 32 picks are black; sorted first, they fill thresholds 0 to
  // 31, giving a checkerboard.
  std::stable_sort(picks.begin(), picks.end(), [&](uint8_t a, uint8_t b) { return Luma(colors[a]) < Luma(colors[b]); });
  for (std::size_t cell = 0; cell < pattern.cells.size(); ++cell) pattern.cells[cell] = picks[kThresholds[cell]];
  return pattern;
}

BrushPattern VgaBrushPattern(Rgb rgb) {
  struct Remembered {
    Rgb rgb = 0;
    // Tells an unused slot from a remembered black, whose rgb is 0 as well.
    bool filled = false;
    BrushPattern pattern;
  };
  static std::array<Remembered, 16> recent;
  static std::size_t next = 0;
  // OrderedDither ignores the top byte, so colours differing only there share one slot.
  rgb &= 0xFFFFFFu;
  for (const Remembered& entry : recent)
    if (entry.filled && entry.rgb == rgb) return entry.pattern;
  Remembered& entry = recent[next];
  // Slots are reused in turn, whatever was hit lately: a seventeenth distinct colour replaces the
  // first.
  next = (next + 1) % recent.size();
  entry = {rgb, true, OrderedDither(rgb, kVgaColors)};
  return entry.pattern;
}

}  // namespace platform::gdi
