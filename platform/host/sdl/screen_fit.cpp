/*
 * Fits a screen onto a display through two lookup tables that the constructor builds: the screen
 * column for each picture column, and the screen row for each picture row. display_area() searches
 * them to turn a part of the screen into display pixels, draw() reads them to fill such an area,
 * and screen_point() reads them to turn a display position back into a screen pixel. Sharing the
 * tables keeps drawing and pointing in agreement.
 */
#include "host/sdl/screen_fit.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// For each of `shown` display pixels, the one of `source` screen pixels nearest its centre.
std::vector<int> NearestSources(int source, int shown) {
  std::vector<int> sources(static_cast<std::size_t>(shown));
  // The centre of pixel i lies at (i + 1/2) * source / shown, doubled here to stay in whole
  // numbers: 2 onto 4 gives 0, 0, 1, 1, and 4 onto 2 gives 1, 3.
  for (int i = 0; i < shown; ++i)
    sources[static_cast<std::size_t>(i)] = static_cast<int>((2 * int64_t{i} + 1) * source / (2 * int64_t{shown}));
  return sources;
}

// The display pixels, as [first, last), that show screen pixels [begin, end).
std::pair<int, int> ShownRange(const std::vector<int>& sources, int begin, int end) {
  // The sources never decrease, so a binary search finds both ends; pixels that a smaller picture
  // skips give an empty range, as [0, 1) does in {1, 3}.
  const auto first = std::ranges::lower_bound(sources, begin);
  const auto last = std::ranges::lower_bound(sources, end);
  return {static_cast<int>(first - sources.begin()), static_cast<int>(last - sources.begin())};
}

}  // namespace

ScreenFit::ScreenFit(int screen_width, int screen_height, int display_width, int display_height)
    : screen_width_(screen_width),
      screen_height_(screen_height),
      display_width_(display_width),
      display_height_(display_height) {
  if (screen_width <= 0 || screen_height <= 0 || display_width <= 0 || display_height <= 0) return;
  int width = display_width;
  int height = display_height;
  // The smaller of the two ratios sets the scale, compared by cross-multiplying. For 640 x 480 on
  // 1920 x 1080, 921600 > 691200: the height decides, the width becomes 1440 and the left border
  // 240.
  if (int64_t{display_width} * screen_height <= int64_t{display_height} * screen_width)
    height = std::max(1, static_cast<int>(int64_t{screen_height} * display_width / screen_width));
  else
    width = std::max(1, static_cast<int>(int64_t{screen_width} * display_height / screen_height));
  picture_ = {(display_width - width) / 2, (display_height - height) / 2, width, height};
  columns_ = NearestSources(screen_width, width);
  rows_ = NearestSources(screen_height, height);
}

Rect ScreenFit::display_area(const Rect& screen_area) const {
  const int left = std::max(screen_area.x, 0);
  const int top = std::max(screen_area.y, 0);
  const int right = std::min(screen_area.x + screen_area.width, screen_width_);
  const int bottom = std::min(screen_area.y + screen_area.height, screen_height_);
  if (left >= right || top >= bottom) return {};
  const auto [first_column, last_column] = ShownRange(columns_, left, right);
  const auto [first_row, last_row] = ShownRange(rows_, top, bottom);
  if (first_column >= last_column || first_row >= last_row) return {};
  return {picture_.x + first_column, picture_.y + first_row, last_column - first_column, last_row - first_row};
}

void ScreenFit::draw(const SurfaceView& screen, const Rect& area, uint32_t* pixels, int pitch) const {
  // At equal widths columns_[i] is i, so each row can be copied whole; rows still go through
  // rows_.
  const bool same_width = picture_.width == screen.width;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const uint32_t* source = screen.pixels + static_cast<std::size_t>(rows_[y - picture_.y]) * screen.width;
    uint32_t* target =
        reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(pixels) + static_cast<std::size_t>(y) * pitch);
    if (same_width) {
      std::memcpy(target + area.x, source + (area.x - picture_.x), static_cast<std::size_t>(area.width) * 4);
      continue;
    }
    for (int x = area.x; x < area.x + area.width; ++x) target[x] = source[columns_[x - picture_.x]];
  }
}

Point ScreenFit::screen_point(int x, int y) const {
  if (columns_.empty()) return {};
  const int column = std::clamp(x - picture_.x, 0, picture_.width - 1);
  const int row = std::clamp(y - picture_.y, 0, picture_.height - 1);
  return {columns_[column], rows_[row]};
}

}  // namespace host
