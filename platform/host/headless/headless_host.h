// The host of tests and scripted runs: a virtual clock that jumps straight to what comes
// next, input from a script, and everything that happens recorded.
#pragma once

#include <deque>
#include <vector>

#include "host/host.h"

namespace host {

class HeadlessHost : public Host {
 public:
  uint64_t now_ms() override { return now_ms_; }
  WaitResult wait(std::optional<uint64_t> deadline_ms) override;
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  void play_sound(const Sound& sound) override;
  void stop_sound() override;
  void warp_cursor(int x, int y) override;
  void show_cursor(bool visible) override;
  int message_box(const MessageBoxRequest& request) override;

  // Input that arrives once the clock reaches `at_ms`, in the order queued.
  void queue_input(uint64_t at_ms, InputEvent event);

  const std::vector<MessageBoxRequest>& message_boxes() const { return message_boxes_; }
  void clear_message_boxes() { message_boxes_.clear(); }

 private:
  struct TimedInput {
    uint64_t at_ms;
    InputEvent event;
  };

  uint64_t now_ms_ = 0;
  std::deque<TimedInput> input_;
  std::vector<MessageBoxRequest> message_boxes_;
};

}  // namespace host
