// The stock cursor shapes as SDL cursors, made when first shown and freed with the host.
#pragma once

#include <SDL.h>

#include <array>

#include "host/host.h"

namespace host {

class SdlCursors {
 public:
  SdlCursors() = default;
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;
  ~SdlCursors() { clear(); }

  // Frees the cursors made so far; called before SDL_Quit.
  void clear();

  // Makes `shape` the cursor of SDL's windows; the arrow where SDL cannot make it.
  void show(StockCursor shape);

 private:
  std::array<SDL_Cursor*, 5> cursors_{};
};

}  // namespace host
