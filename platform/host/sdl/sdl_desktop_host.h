// The SDL host with each of the platform's top-level windows in a window of its own on the
// desktop (X11 only). The screen lies where the desktop does, in its coordinates over the
// scale: a pointer position on the desktop is a screen position, whichever window reported
// it, and a window that the window manager moves under a still pointer moves nothing else.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/sdl/sdl_desktop_windows.h"
#include "host/sdl/sdl_host.h"

namespace host {

class SdlDesktopHost final : public SdlHost {
 public:
  SdlDesktopHost() = default;

  void set_icon(int width, int height, const uint32_t* argb) override { desktop_->set_icon(width, height, argb); }
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  void arrange_windows(std::span<const TopLevelWindow> windows) override { desktop_->arrange(windows); }
  void warp_cursor(int x, int y) override;

 private:
  bool open(const SdlWindowOptions& options, std::string* error) override;
  Point pointer_at(const SDL_Event& mouse_event) override;
  void translate_window_event(const SDL_WindowEvent& event) override;
  void note_system_event(const SDL_SysWMmsg* message) override;
  bool owns(SDL_Window* window) const override { return desktop_->owns(SDL_GetWindowID(window)); }
  std::optional<Point> desktop_pointer() const;

  std::unique_ptr<SdlDesktopWindows> desktop_;
  std::optional<Point> event_root_;  // the root position of the latest X pointer event
};

}  // namespace host
