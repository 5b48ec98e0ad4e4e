// The saver over the desktop holds the keyboard while it shows, so that no binding of the
// window manager (Alt+F4, a switch of windows or desktops) gets past it. X grants a grab
// only while no other client holds one: SDL asks once, when the window gains the keyboard,
// and gives up when, say, the window manager is in the middle of a binding at that moment,
// or the grab is let go when the keyboard moves. So the host asks again at its waits until X
// says yes. It asks first as the window is mapped, before anything is drawn: a key pressed
// the moment the picture shows, while the window manager has yet to hand the window the
// keyboard, then comes to the saver all the same.
#pragma once

#include <SDL.h>

namespace host {

class SdlKeyboardGrab {
 public:
  // Takes the grab for `window`, mapped but not yet drawn on, waiting a little for a grab of
  // another client's to end.
  explicit SdlKeyboardGrab(SDL_Window* window);
  // The keyboard went to the window or away from it: SDL took or let go the grab.
  void focus_changed() { held_ = false; }
  // Asks X for the grab where it is not known to be held; cheap once it is.
  void keep();

 private:
  SDL_Window* window_;
  bool held_ = false;
};

}  // namespace host
