#include "host/sdl/sdl_desktop_host.h"

#include <algorithm>

#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/x11_event_root.h"
#include "host/sdl/x11_window_manager.h"

namespace host {

bool SdlDesktopHost::open(const SdlWindowOptions& options, std::string* error) {
  // The first monitor's: a dialog centred on the screen is centred on it, not across the gap
  // between two monitors.
  SDL_Rect desktop{};
  if (SDL_GetDisplayBounds(0, &desktop) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return false;
  }
  const std::optional<float> dpi = DesktopDpi();
  scale_ = options.scale.value_or(dpi ? ScaleForDpi(*dpi) : 1);
  const bool asked = options.screen_size_asked && options.width && options.height;
  width_ = asked ? *options.width : std::max(desktop.w / scale_, 1);
  height_ = asked ? *options.height : std::max(desktop.h / scale_, 1);
  // Closing one window asks that window to close; only a signal ends the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that gives a window the keyboard is a click all the same (SDL drops one that
  // comes within 10 ms of it): the platform decides what a click on an inactive window does.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  WatchX11Events();
  desktop_ = std::make_unique<SdlDesktopWindows>(scale_, Point{desktop.x, desktop.y}, X11WindowManagerRuns());
  start_pointer_at(desktop_pointer(), false);
  start_input();
  return true;
}

// Where the pointer event being translated happened, by the raw X event that came just before
// it; before the first, where the pointer is now. A position read now could lie ahead of the
// event: a press on a caption would land where the drag went.
std::optional<Point> SdlDesktopHost::desktop_pointer() const {
  if (event_root_) return desktop_->screen_point(event_root_->x, event_root_->y);
  if (!KnowsPointerOutsideWindows(SDL_GetCurrentVideoDriver())) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return desktop_->screen_point(x, y);
}

Point SdlDesktopHost::pointer_at(const SDL_Event&) { return desktop_pointer().value_or(last_pointer()); }

void SdlDesktopHost::note_system_event(const SDL_SysWMmsg* message) {
  if (const std::optional<Point> root = RootPositionOf(message)) event_root_ = root;
}

void SdlDesktopHost::translate_window_event(const SDL_WindowEvent& event) {
  if (std::optional<InputEvent> told = desktop_->handle(event)) push(std::move(*told));
}

void SdlDesktopHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  desktop_->present(screen, damaged);
}

void SdlDesktopHost::warp_cursor(int x, int y) {
  const Point at = desktop_->desktop_point(x, y);
  pointer_warped_to(x, y);
  SDL_WarpMouseGlobal(at.x, at.y);
}

}  // namespace host
