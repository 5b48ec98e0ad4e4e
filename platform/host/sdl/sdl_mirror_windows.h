// The saver over every monitor. Besides the host's own window, full-screen on the first
// display, a full-screen window on each other display shows the same screen, fitted to it
// with black borders. The screen keeps the size of the first display, which is what a saver
// takes for the screen: the picture bounces where every monitor shows it whole, and a box
// centred on the screen is centred on each monitor instead of cut by the gap between two.
// These windows draw into their own pixels and send the display only what changed.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_screen_copy.h"
#include "host/sdl/sdl_screen_placement.h"

namespace host {

class SdlMirrorWindows {
 public:
  SdlMirrorWindows() = default;
  SdlMirrorWindows(const SdlMirrorWindows&) = delete;
  SdlMirrorWindows& operator=(const SdlMirrorWindows&) = delete;
  ~SdlMirrorWindows() { close(); }

  // A window on every display but the first, for a screen of `width` x `height`. Made before
  // the host's own window, so that a window manager gives the keyboard to that one, made last.
  // A display whose window cannot be made stays as it is, rather than the saver failing.
  void open(int width, int height, const std::string& title);
  void close();  // before SDL ends
  bool empty() const { return mirrors_.empty(); }
  bool owns(Uint32 window_id) const;

  // Shows the parts of the screen that changed on every other display.
  void present(const SurfaceView& screen, std::span<const Rect> damaged);
  // An event of one of these windows: uncovered, or given another size.
  void handle(const SDL_WindowEvent& event);
  // The screen pixel that pixel `x`, `y` of window `window_id` shows; nothing when the
  // window is none of these.
  std::optional<Point> screen_point(Uint32 window_id, int x, int y) const;
  // The screen pixel shown at desktop position `x`, `y`, when it lies on a display of one of
  // these windows.
  std::optional<Point> screen_point_at_desktop(int x, int y) const;

 private:
  struct Mirror {
    SDL_Window* window = nullptr;
    SDL_Rect display{};         // the display's place on the desktop, which the window covers
    ScreenPlacement placement;  // where the screen shows in a window of this size
    int width = 0;
    int height = 0;
    bool redraw_all = true;  // the next present draws everything, borders too
  };
  void present(Mirror& mirror, const SurfaceView& screen, std::span<const Rect> damaged);
  // Fits the screen to the mirror's window of this size; the next present draws all of it.
  void fit(Mirror& mirror, int window_width, int window_height) const;
  Mirror* find(Uint32 window_id);
  const Mirror* find(Uint32 window_id) const;

  std::vector<Mirror> mirrors_;
  SdlScreenCopy copy_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host
