// The screen copied into a window's pixels where a ScreenPlacement puts it: each window pixel
// gets the screen pixel under its centre, in the window's pixel format. The main window uses
// it where it shows the screen larger than drawn, and every other monitor's window always.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_screen_placement.h"

namespace host {

class SdlScreenCopy {
 public:
  // Copies `screen_rect` of `screen` (clipped to the screen) into `window`'s pixels; gives
  // the window pixels that show it, clipped to the window: empty where none do. Copies
  // nothing where the screen is drawn in the window's pixels itself.
  Rect copy(const SurfaceView& screen, const Rect& screen_rect, const ScreenPlacement& placement, SDL_Surface* window);
  // Copies each of the `damaged` parts; gives the window pixels that show them, those that
  // show none left out, ready for SDL_UpdateWindowSurfaceRects.
  std::vector<SDL_Rect> copy_parts(const SurfaceView& screen, std::span<const Rect> damaged,
                                   const ScreenPlacement& placement, SDL_Surface* window);
  // The whole screen, black around it.
  void copy_all(const SurfaceView& screen, const ScreenPlacement& placement, SDL_Surface* window);

 private:
  void copy_rows(const SurfaceView& screen, const Rect& target, const ScreenPlacement& placement, SDL_Surface* window);

  std::vector<int> columns_;   // the screen column under each window column of a copy
  std::vector<uint32_t> row_;  // a row of a copy before it takes the window's pixel format
};

}  // namespace host
