/*
 * Copies screen pixels into a window surface, scaling by nearest neighbour. Each part is clipped
 * to the screen, mapped by the placement and clipped again to the window before copy_rows fills it
 * row by row. The returned areas tell the caller what to send to the display.
 */
#include "host/sdl/sdl_screen_copy.h"

#include <cstring>

namespace host {

Rect SdlScreenCopy::copy(const SurfaceView& screen, const Rect& screen_rect, const ScreenPlacement& placement,
                         SDL_Surface* window) {
  const Rect on_screen = Intersect(screen_rect, {0, 0, screen.width, screen.height});
  if (IsEmpty(on_screen)) return {};
  const Rect target = Intersect(placement.to_window(on_screen), {0, 0, window->w, window->h});
  if (IsEmpty(target)) return {};
  // Equal pointers mean the screen already lives in the window's pixels; the area is still
  // returned, because the display has yet to be told of it.
  if (screen.pixels != window->pixels) {
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    copy_rows(screen, target, placement, window);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  }
  return target;
}

std::vector<SDL_Rect> SdlScreenCopy::copy_parts(const SurfaceView& screen, std::span<const Rect> damaged,
                                                const ScreenPlacement& placement, SDL_Surface* window) {
  std::vector<SDL_Rect> shown;
  for (const Rect& rect : damaged)
    if (const Rect area = copy(screen, rect, placement, window); !IsEmpty(area))
      shown.push_back({area.x, area.y, area.width, area.height});
  return shown;
}

void SdlScreenCopy::copy_all(const SurfaceView& screen, const ScreenPlacement& placement, SDL_Surface* window) {
  // This check must come before the fill, which would otherwise blacken the screen itself.
  if (screen.pixels == window->pixels) return;
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  copy(screen, {0, 0, screen.width, screen.height}, placement, window);
}

void SdlScreenCopy::copy_rows(const SurfaceView& screen, const Rect& target, const ScreenPlacement& placement,
                              SDL_Surface* window) {
  const bool same_format = window->format->format == SDL_PIXELFORMAT_RGB888;
  const bool one_to_one = placement.one_to_one();
  if (!one_to_one) {
    // The columns are the same for each row, so they are worked out once per copy: a screen 2 wide
    // shown 4 wide gives 0, 0, 1, 1.
    columns_.resize(static_cast<std::size_t>(target.width));
    for (int i = 0; i < target.width; ++i) columns_[static_cast<std::size_t>(i)] = placement.column_of(target.x + i);
  }
  row_.resize(static_cast<std::size_t>(target.width));
  auto* destination = static_cast<uint8_t*>(window->pixels) + static_cast<std::ptrdiff_t>(target.y) * window->pitch;
  for (int y = target.y; y < target.y + target.height; ++y, destination += window->pitch) {
    // Screen rows follow each other without padding, so the width is the step here, while the
    // window steps by its pitch in bytes.
    const uint32_t* source = screen.pixels + static_cast<std::size_t>(placement.row_of(y)) * screen.width;
    // A window of the same format is written directly; otherwise the row is gathered in row_ and
    // converted below.
    uint32_t* row = same_format ? reinterpret_cast<uint32_t*>(destination) + target.x : row_.data();
    if (one_to_one)
      std::memcpy(row, source + target.x, static_cast<std::size_t>(target.width) * 4);
    else
      for (int i = 0; i < target.width; ++i) row[i] = source[columns_[static_cast<std::size_t>(i)]];
    if (!same_format)
      SDL_ConvertPixels(target.width, 1, SDL_PIXELFORMAT_RGB888, row, target.width * 4, window->format->format,
                        destination + target.x * window->format->BytesPerPixel, window->pitch);
  }
}

}  // namespace host
