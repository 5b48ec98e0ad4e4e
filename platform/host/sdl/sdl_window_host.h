// The SDL host that shows the screen in one window of its own: full-screen for the saver
// over the desktop (with a mirror on every other monitor, and the keyboard held), or a
// window at a whole scale. The full-screen window takes the pointer's place on the display
// from each raw X event, so that a window placed, moved or made full-screen under a still
// pointer gives no move.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_mirror_windows.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_placement.h"

namespace host {

class SdlKeyboardGrab;

class SdlWindowHost : public SdlHost {
 public:
  SdlWindowHost();
  ~SdlWindowHost() override;

  void set_icon(int width, int height, const uint32_t* argb) override;
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  uint32_t* screen_memory(int width, int height) override;
  void warp_cursor(int x, int y) override;

 protected:
  bool open(const SdlWindowOptions& options, std::string* error) override;
  void translate_window_event(const SDL_WindowEvent& event) override;
  void redraw();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlPresenter> presenter_;

 private:
  Point pointer_at(const SDL_Event& mouse_event) override;
  bool owns(SDL_Window* window) const override;
  void note_system_event(const SDL_SysWMmsg* message) override;
  void prepare_wait() override;
  // Where the screen (or one of another size) shows in the window as it is now.
  ScreenPlacement placement() const;
  ScreenPlacement placement_of(int screen_width, int screen_height) const;
  std::optional<Point> pointer_at_start() const;
  std::optional<Point> display_point(Point desktop) const;
  Point event_point(const SDL_Event& event) const;

  struct ScreenSize {
    int width;
    int height;
  };
  std::optional<ScreenSize> presented_;  // the size of the screen last presented
  bool whole_scale_ = true;
  bool full_screen_ = false;
  bool x11_events_ = false;  // full-screen on X11: the pointer comes from the raw events
  // The root position of the raw X pointer event that the next mouse event is made of.
  std::optional<Point> event_root_;
  Point window_origin_{};                           // where the window lies on the desktop, as its latest event told
  SdlMirrorWindows mirrors_;                        // the other monitors, in the saver over the desktop
  std::unique_ptr<SdlKeyboardGrab> keyboard_grab_;  // the saver over the desktop holds the keyboard
};

}  // namespace host
