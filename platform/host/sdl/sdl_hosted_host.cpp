#include "host/sdl/sdl_hosted_host.h"

#include <cstdint>

#include "host/input_events.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/x11_hosted_window.h"

namespace host {

bool SdlHostedHost::open(const SdlWindowOptions& options, std::string* error) {
  if (!NamesDriver("x11", SDL_GetCurrentVideoDriver())) {
    *error = std::string("a window handed over by id needs an X11 display, and SDL runs on '") +
             SDL_GetCurrentVideoDriver() + "'";
    return false;
  }
  const std::optional<unsigned long> id = FindHostedWindow(hosted_.window_id, error);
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
  notices_ = options.notices;
  return true;
}

void SdlHostedHost::translate(const SDL_Event& event) {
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
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED && !window_gone_) redraw();
      break;
    default: break;  // the keyboard and the mouse are the daemon's
  }
}

// A window that has gone ends the run once, as SIGTERM would.
void SdlHostedHost::check_run_ends() {
  if (window_gone_ || !HostedWindowGone()) return;
  window_gone_ = true;
  push(TerminateEvent("window gone"));
}

void SdlHostedHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  if (!window_gone_) SdlWindowHost::present(screen, damaged);
}

uint32_t* SdlHostedHost::screen_memory(int width, int height) {
  return window_gone_ ? nullptr : SdlWindowHost::screen_memory(width, height);
}

// The platform draws message boxes on the screen like any other window, except here: a box
// would wait for a key or click that the daemon keeps for itself, so it is written out and
// answered OK at once.
std::optional<int> SdlHostedHost::answer_message_box(const MessageBoxRequest& request) {
  *notices_ << "quarle: " << request.caption << ": " << request.text << '\n';
  return 1;
}

}  // namespace host
