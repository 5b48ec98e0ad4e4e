// What the start-up code asks of a host that shows the screen on the user's display, whichever
// window system it speaks to.
#pragma once

#include <cstdint>
#include <functional>

#include "host/host.h"

namespace host {

class ScreenHost : public Host {
 public:
  // The screen's size in pixels, which the platform's screen surface must have.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Told when the host ends the run of its own accord (a signal), with the status and why.
  virtual void set_end_observer(std::function<void(int exit_status, const char* reason)> ended) = 0;
  // The windows' icon: `width` x `height` pixels 0xAARRGGBB, top row first.
  virtual void set_icon(int width, int height, const uint32_t* argb) = 0;
};

}  // namespace host
