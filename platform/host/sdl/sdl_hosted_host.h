// The SDL host in a window that a screen-saver daemon handed over (-window-id, -root). The
// daemon owns that window, its input, its cursor, the lock and the end: the host draws the
// screen at the window's size, follows its resizes and ends when the window goes.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "host/sdl/sdl_window_host.h"

namespace host {

class SdlHostedHost final : public SdlWindowHost {
 public:
  explicit SdlHostedHost(const HostedWindow& window) : hosted_(window) {}

  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  uint32_t* screen_memory(int width, int height) override;
  void warp_cursor(int, int) override {}  // the pointer is the daemon's
  void show_cursor(bool) override {}      // and so is the cursor
  std::optional<int> answer_message_box(const MessageBoxRequest& request) override;

 private:
  bool open(const SdlWindowOptions& options, std::string* error) override;
  void translate(const SDL_Event& event) override;
  void check_run_ends() override;

  HostedWindow hosted_;
  bool window_gone_ = false;
  std::ostream* notices_ = nullptr;
};

}  // namespace host
