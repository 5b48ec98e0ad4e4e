// The platform's top-level windows, each in a window of its own on the user's desktop. The
// screen is laid out in the desktop's coordinates (each screen pixel `scale` x `scale`
// desktop pixels), and each window shows its rectangle of it, without a frame of the window
// manager's: the platform draws its own caption, and a drag on it moves the window through
// the window manager. An owned window is the transient of its owner and stays out of the
// task bar; one without a caption (a menu) is a pop-up placed where the platform puts it.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/host.h"

namespace host {

class SdlDesktopWindows {
 public:
  // The screen's top left lies at desktop position `origin` (the first monitor's).
  // `window_manager`: one runs, which moves a window dragged by its caption. Without one the
  // platform gets those clicks and moves the window itself.
  SdlDesktopWindows(int scale, Point origin, bool window_manager)
      : scale_(scale), origin_(origin), window_manager_(window_manager) {}
  SdlDesktopWindows(const SdlDesktopWindows&) = delete;
  SdlDesktopWindows& operator=(const SdlDesktopWindows&) = delete;
  ~SdlDesktopWindows() { close(); }

  void close();  // before SDL ends
  // The icon of every window from now on: `width` x `height` pixels 0xAARRGGBB.
  void set_icon(int width, int height, const uint32_t* argb);
  // Makes, moves, retitles and closes windows to match `windows` (topmost first), and gives
  // the keyboard to the active one where the desktop does not have it there already.
  void arrange(std::span<const TopLevelWindow> windows);
  // Shows the parts of the screen that changed in the windows that show them.
  void present(const SurfaceView& screen, std::span<const Rect> damaged);
  bool owns(Uint32 window_id) const { return find(window_id) != nullptr; }
  // An event of one of these windows, and what the platform hears of it.
  std::optional<InputEvent> handle(const SDL_WindowEvent& event);
  // The screen pixel at desktop position `x`, `y`.
  Point screen_point(int x, int y) const;
  Point desktop_point(int x, int y) const { return {origin_.x + x * scale_, origin_.y + y * scale_}; }

 private:
  struct Shown {
    SDL_Window* window = nullptr;
    TopLevelWindow placed;  // as the platform last placed it, or the desktop moved it
    int scale = 1;
    bool redraw_all = true;  // its pixels show nothing of the screen yet
  };
  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* data);
  Shown* find(Uint32 window_id) const;
  Shown* find_id(uint32_t id) const;
  void open(const TopLevelWindow& window);
  void place(Shown& shown, const TopLevelWindow& window);
  void activate(const TopLevelWindow& window);
  void copy(Shown& shown, const Rect& screen_rect, SDL_Surface* surface);
  void show_all(Shown& shown);

  int scale_;
  Point origin_;
  bool window_manager_;
  std::vector<std::unique_ptr<Shown>> shown_;  // boxed: the hit test keeps its address
  // The platform's window that last had the keyboard: kept while another program has it, so
  // that only a change of the platform's activation takes it back.
  uint32_t focused_ = 0;
  SurfaceView last_{};  // the screen last presented
  SDL_Surface* icon_ = nullptr;
  std::vector<uint32_t> row_;
};

}  // namespace host
