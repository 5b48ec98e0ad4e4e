#include "host/sdl/sdl_mirror_windows.h"

#include <algorithm>

namespace host {
namespace {

SDL_Rect SdlRectOf(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

bool Contains(const SDL_Rect& bounds, int x, int y) {
  return x >= bounds.x && y >= bounds.y && x < bounds.x + bounds.w && y < bounds.y + bounds.h;
}

}  // namespace

void SdlMirrorWindows::open(int width, int height, const std::string& title) {
  width_ = width;
  height_ = height;
  for (int display = 1; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    // The display's own size and place, so that the window covers it also where no window
    // manager makes it full-screen.
    Mirror mirror;
    mirror.window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (mirror.window == nullptr) continue;
    int shown_width = 0;
    int shown_height = 0;
    SDL_GetWindowSize(mirror.window, &shown_width, &shown_height);
    mirror.fit = ScreenFit(width, height, shown_width, shown_height);
    mirrors_.push_back(mirror);
  }
}

void SdlMirrorWindows::close() {
  for (const Mirror& mirror : mirrors_) {
    if (mirror.staging != nullptr) SDL_FreeSurface(mirror.staging);
    SDL_DestroyWindow(mirror.window);
  }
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
  if (surface->w != mirror.fit.display_width() || surface->h != mirror.fit.display_height()) {
    mirror.fit = ScreenFit(width_, height_, surface->w, surface->h);
    if (mirror.staging != nullptr) SDL_FreeSurface(mirror.staging);
    mirror.staging = nullptr;
    mirror.whole = true;
  }
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  if (!direct && mirror.staging == nullptr)
    mirror.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* target = direct ? surface : mirror.staging;
  if (target == nullptr) return;

  std::vector<SDL_Rect> areas;
  if (mirror.whole) {
    SDL_FillRect(target, nullptr, 0);  // the borders
    areas.push_back(SdlRectOf(mirror.fit.picture()));
  } else {
    for (const Rect& rect : damaged)
      if (const Rect area = mirror.fit.display_area(rect); area.width > 0) areas.push_back(SdlRectOf(area));
    if (areas.empty()) return;
  }
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (const SDL_Rect& area : areas)
    mirror.fit.draw(screen, {area.x, area.y, area.w, area.h}, static_cast<uint32_t*>(target->pixels), target->pitch);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  if (mirror.whole) {
    if (!direct) SDL_BlitSurface(target, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(mirror.window);
    mirror.whole = false;
    return;
  }
  for (const SDL_Rect& area : areas) {
    SDL_Rect to = area;  // the blit may change it
    if (!direct) SDL_BlitSurface(target, &area, surface, &to);
  }
  SDL_UpdateWindowSurfaceRects(mirror.window, areas.data(), static_cast<int>(areas.size()));
}

void SdlMirrorWindows::handle(const SDL_WindowEvent& event) {
  Mirror* mirror = find(event.windowID);
  if (mirror == nullptr) return;
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) mirror->whole = true;
  // The window's pixels still hold what it showed.
  if (event.event == SDL_WINDOWEVENT_EXPOSED && !mirror->whole) SDL_UpdateWindowSurface(mirror->window);
}

std::optional<Point> SdlMirrorWindows::screen_point(Uint32 window_id, int x, int y) const {
  const Mirror* mirror = find(window_id);
  if (mirror == nullptr) return std::nullopt;
  return mirror->fit.screen_point(x, y);
}

std::optional<Point> SdlMirrorWindows::screen_point_at_desktop(int x, int y) const {
  for (const Mirror& mirror : mirrors_) {
    SDL_Rect bounds{};
    SDL_GetWindowPosition(mirror.window, &bounds.x, &bounds.y);
    SDL_GetWindowSize(mirror.window, &bounds.w, &bounds.h);
    if (Contains(bounds, x, y)) return screen_point(SDL_GetWindowID(mirror.window), x - bounds.x, y - bounds.y);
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
