// The SDL host with each of the platform's top-level windows in a window of its own on the
// desktop. The screen lies where the desktop does, in its coordinates over the scale: a
// pointer position on the desktop is a screen position, whichever window reported it, and
// a window that the window manager moves under a still pointer moves nothing else.
#include "host/sdl/sdl_desktop_windows.h"
#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/x11_window_manager.h"

namespace host {

bool SdlHost::open_desktop_windows(const SdlWindowOptions& options, std::string* error) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayBounds(0, &desktop) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return false;
  }
  const std::optional<float> dpi = DesktopDpi();
  scale_ = options.scale.value_or(dpi ? ScaleForDpi(*dpi) : 1);
  width_ = options.width && options.height ? *options.width : std::max(desktop.w / scale_, 1);
  height_ = options.width && options.height ? *options.height : std::max(desktop.h / scale_, 1);
  // Closing one window asks that window to close; only a signal ends the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  desktop_ = std::make_unique<SdlDesktopWindows>(scale_, X11WindowManagerRuns());
  if (const std::optional<Point> pointer = desktop_pointer()) {
    mouse_x_ = pointer->x;
    mouse_y_ = pointer->y;
    pointer_known_ = true;
  }
  return true;
}

std::optional<Point> SdlHost::desktop_pointer() const {
  if (!KnowsPointerOutsideWindows(SDL_GetCurrentVideoDriver())) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return desktop_->screen_point(x, y);
}

void SdlHost::arrange_windows(std::span<const TopLevelWindow> windows) {
  if (desktop_) desktop_->arrange(windows);
}

}  // namespace host
