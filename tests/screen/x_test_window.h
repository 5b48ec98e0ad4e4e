// A window that the test makes on the X server, as a screen-saver daemon makes one for its
// saver, on a connection of its own; and whether another client holds a grab.
#pragma once

#include <string>

#include "tests/screen/saver_picture.h"

using Display = struct _XDisplay;

namespace screen_test {

class XTestWindow {
 public:
  enum class Kind {
    daemons,  // override-redirect, as a screen-saver daemon's
    managed,  // left to the window manager, as an application's
  };
  // A mapped top-level window at `place`, filled with `background` (0x00RRGGBB).
  XTestWindow(const std::string& display, const Box& place, uint32_t background, Kind kind = Kind::daemons);
  ~XTestWindow();
  XTestWindow(const XTestWindow&) = delete;
  XTestWindow& operator=(const XTestWindow&) = delete;

  unsigned long id() const { return window_; }
  void resize(int width, int height);
  void destroy();
  // Lets go of the connection but leaves the window to live as long as the server does.
  void release();

 private:
  Display* display_ = nullptr;
  unsigned long window_ = 0;
};

// Whether this client could take the pointer and the keyboard: no other client grabs them.
bool PointerAndKeyboardFree(const std::string& display);

}  // namespace screen_test
