/*
 * Keeps a list of full-screen windows that repeat one screen on the displays after the first.
 * Opening stores the screen's size and fits a placement to each window; presenting copies either
 * the whole screen or just the damaged parts into a window's surface, as its redraw_all flag says.
 * Window events set that flag or show the existing pixels again, and pointer positions go back
 * through a placement to screen pixels.
 */
#include "host/sdl/sdl_mirror_windows.h"

#include <algorithm>

#include "host/sdl/sdl_full_screen_window.h"

namespace host {
void SdlMirrorWindows::open(int width, int height, const std::string& title) {
  width_ = width;
  height_ = height;
  for (int display = 1; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    // The display's own size and place, so that the window covers it also where no window
    // manager makes it full-screen.
    Mirror mirror;
    mirror.display = bounds;
    mirror.window = CreateFullScreenWindow(title, bounds);
    if (mirror.window == nullptr) continue;
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(mirror.window, &window_width, &window_height);
    // The window may not have got the size asked for, so the first placement follows the size SDL
    // reports.
    fit(mirror, window_width, window_height);
    mirrors_.push_back(mirror);
  }
}

void SdlMirrorWindows::close() {
  // Emptying the list afterwards makes a second call harmless, as when the destructor follows an
  // explicit close.
  for (const Mirror& mirror : mirrors_) SDL_DestroyWindow(mirror.window);
  mirrors_.clear();
}

bool SdlMirrorWindows::owns(Uint32 window_id) const { return find(window_id) != nullptr; }

void SdlMirrorWindows::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  if (screen.width != width_ || screen.height != height_) return;  // only the screen they were made for
  for (Mirror& mirror : mirrors_) present(mirror, screen, damaged);
}

void SdlMirrorWindows::present(Mirror& mirror, const SurfaceView& screen, std::span<const Rect> damaged) {
  SDL_Surface* surface = SDL_GetWindowSurface(mirror.window);
  if (surface == nullptr) return;
  // fit() also sets redraw_all, so a surface of a new size takes the full path below and gets its
  // borders painted again.
  if (surface->w != mirror.width || surface->h != mirror.height) fit(mirror, surface->w, surface->h);
  if (mirror.redraw_all) {
    copy_.copy_all(screen, mirror.placement, surface);
    SDL_UpdateWindowSurface(mirror.window);
    mirror.redraw_all = false;
    return;
  }
  // Damaged parts map into the picture alone, so the black borders from the last full copy stay as
  // they are.
  const std::vector<SDL_Rect> areas = copy_.copy_parts(screen, damaged, mirror.placement, surface);
  if (!areas.empty()) SDL_UpdateWindowSurfaceRects(mirror.window, areas.data(), static_cast<int>(areas.size()));
}

void SdlMirrorWindows::fit(Mirror& mirror, int window_width, int window_height) const {
  // At any scale that keeps the screen's shape: a display of another size shows all of it.
  mirror.placement = ScreenPlacement(width_, height_, window_width, window_height, false);
  mirror.width = window_width;
  mirror.height = window_height;
  mirror.redraw_all = true;
}

void SdlMirrorWindows::handle(const SDL_WindowEvent& event) {
  Mirror* mirror = find(event.windowID);
  if (mirror == nullptr) return;
  // Only the flag changes here; the placement is fitted by the next present, once the surface has
  // its new size.
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) mirror->redraw_all = true;
  // The window's pixels still hold what it showed.
  if (event.event == SDL_WINDOWEVENT_EXPOSED && !mirror->redraw_all) SDL_UpdateWindowSurface(mirror->window);
}

std::optional<Point> SdlMirrorWindows::screen_point(Uint32 window_id, int x, int y) const {
  const Mirror* mirror = find(window_id);
  if (mirror == nullptr) return std::nullopt;
  return mirror->placement.to_screen(x, y);
}

// By the display that each window covers once full-screen, not by where the window is now.
std::optional<Point> SdlMirrorWindows::screen_point_at_desktop(int x, int y) const {
  const SDL_Point point{x, y};
  for (const Mirror& mirror : mirrors_) {
    if (!SDL_PointInRect(&point, &mirror.display)) continue;
    // With a 1920x1080 screen and a 1280x1024 display at 1920,0, the picture is 1280x720 with 152
    // black rows above. Desktop point 2560,512 is then 640,512 on the display and gives screen
    // pixel 960,540.
    const ScreenPlacement placement(width_, height_, mirror.display.w, mirror.display.h, false);
    return placement.to_screen(x - mirror.display.x, y - mirror.display.y);
  }
  return std::nullopt;
}

SdlMirrorWindows::Mirror* SdlMirrorWindows::find(Uint32 window_id) {
  const auto found = std::ranges::find_if(
      mirrors_, [window_id](const Mirror& mirror) { return SDL_GetWindowID(mirror.window) == window_id; });
  return found == mirrors_.end() ? nullptr : &*found;
}

const SdlMirrorWindows::Mirror* SdlMirrorWindows::find(Uint32 window_id) const {
  return const_cast<SdlMirrorWindows*>(this)->find(window_id);
}

}  // namespace host
