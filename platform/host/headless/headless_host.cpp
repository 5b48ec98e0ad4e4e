#include "host/headless/headless_host.h"

#include <algorithm>

namespace host {

WaitResult HeadlessHost::wait(std::optional<uint64_t> deadline_ms) {
  if (!input_.empty() && (!deadline_ms || input_.front().at_ms <= *deadline_ms)) {
    now_ms_ = std::max(now_ms_, input_.front().at_ms);
    WaitResult result{WaitResult::Kind::event, std::move(input_.front().event), 0};
    input_.pop_front();
    return result;
  }
  if (deadline_ms) {
    now_ms_ = std::max(now_ms_, *deadline_ms);
    return {WaitResult::Kind::timeout, {}, 0};
  }
  return {WaitResult::Kind::end, {}, 125};  // nothing left that could ever happen
}

void HeadlessHost::present(const SurfaceView&, std::span<const Rect>) {}
void HeadlessHost::play_sound(const Sound&) {}
void HeadlessHost::stop_sound() {}
void HeadlessHost::warp_cursor(int, int) {}
void HeadlessHost::show_cursor(bool) {}

int HeadlessHost::message_box(const MessageBoxRequest& request) {
  message_boxes_.push_back(request);
  return 1;  // every box is answered with OK at once
}

void HeadlessHost::queue_input(uint64_t at_ms, InputEvent event) {
  // Events with the same time keep their order.
  auto position = std::upper_bound(input_.begin(), input_.end(), at_ms,
                                   [](uint64_t at, const TimedInput& queued) { return at < queued.at_ms; });
  input_.insert(position, TimedInput{at_ms, std::move(event)});
}

}  // namespace host
