// The SDL host in a window that a screen-saver daemon handed over (-window-id, -root). The
// daemon owns that window, its input, its cursor, the lock and the end: the host draws the
// screen at the window's size, follows its resizes and ends when the window goes.
#include <cstdint>

#include "host/input_events.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/x11_hosted_window.h"

namespace host {

bool SdlHost::open_hosted(const HostedWindow& hosted, std::string* error) {
  if (!NamesDriver("x11", SDL_GetCurrentVideoDriver())) {
    *error = std::string("a window handed over by id needs an X11 display, and SDL runs on '") +
             SDL_GetCurrentVideoDriver() + "'";
    return false;
  }
  const std::optional<unsigned long> id = FindHostedWindow(hosted.window_id, error);
  if (!id) return false;
  window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(*id)));
  if (window_ != nullptr) {
    WatchHostedWindow(window_, *id);
    presenter_ = OpenPresenter(window_, error);
  }
  if (presenter_ == nullptr) {
    *error = std::string("cannot draw into the window: ") + (window_ == nullptr ? SDL_GetError() : error->c_str());
    return false;
  }
  SDL_GetWindowSize(window_, &width_, &height_);
  hosted_ = true;
  return true;
}

void SdlHost::translate_hosted(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: push(TerminateEvent("window closed")); break;  // the window closed
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 && event.window.data2 > 0 &&
          (event.window.data1 != width_ || event.window.data2 != height_)) {
        width_ = event.window.data1;
        height_ = event.window.data2;
        push(ResizeEvent(width_, height_));  // the platform's screen follows, and is drawn anew
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_->window_resized();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw();
      break;
    default: break;  // the keyboard and the mouse are the daemon's
  }
}

// A window that has gone ends the run once, as SIGTERM would.
void SdlHost::check_hosted_window() {
  if (!hosted_ || hosted_window_gone_ || !HostedWindowGone()) return;
  hosted_window_gone_ = true;
  push(TerminateEvent("window gone"));
}

}  // namespace host
