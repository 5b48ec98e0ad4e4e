/*
 * Plays a run on a virtual clock that moves only inside wait(). Each wait picks the earlier of the
 * next queued input and the caller's deadline, takes the pictures due before that moment, and then
 * advances the clock. present() keeps a copy of the screen, which those pictures are made from.
 * Once End() has been reached, the run stays ended.
 */
#include "host/headless/headless_host.h"

#include <algorithm>

#include "host/end_signals.h"

namespace host {
namespace {

// Inserts `item` behind every entry due at the same time or earlier.
template <typename Queue, typename Item>
void InsertInTimeOrder(Queue& queue, Item item) {
  auto position = std::upper_bound(queue.begin(), queue.end(), item.at_ms,
                                   [](uint64_t at, const Item& queued) { return at < queued.at_ms; });
  queue.insert(position, std::move(item));
}

}  // namespace

WaitResult HeadlessHost::wait(std::optional<uint64_t> deadline_ms) {
  // Later waits repeat the same exit code, and the observer is not told again.
  if (ended_with_) return {WaitResult::Kind::end, {}, *ended_with_};
  if (const int signal = PendingEndSignal()) return End(128 + signal, EndSignalReason(signal));

  // Input wins a tie: with input and deadline both at 50, the event is returned now and the
  // timeout is left to a later wait.
  const bool input_first = !input_.empty() && (!deadline_ms || input_.front().at_ms <= *deadline_ms);
  if (!input_first && !deadline_ms) {
    // Nothing left that could ever happen: the screen stays as it is, so the pictures still
    // due (within the time limit) show it.
    TakeSnapshotsThrough(end_at_ms_.value_or(UINT64_MAX));
    return End(kNothingLeftExitStatus, "nothing left to happen");
  }

  // The clock never goes back: input queued for 30 when it already shows 50 arrives at 50.
  const uint64_t next_ms = std::max(now_ms_, input_first ? input_.front().at_ms : *deadline_ms);
  // What falls exactly on the limit still happens; only a step beyond it ends the run.
  if (end_at_ms_ && next_ms > *end_at_ms_) {
    TakeSnapshotsThrough(*end_at_ms_);
    now_ms_ = std::max(now_ms_, *end_at_ms_);
    return End(kTimeLimitExitStatus, "time limit");
  }
  // A picture due at `next_ms` itself has to wait until the clock moves on, so that it shows what
  // the program draws at that time: a step to 100 takes those through 99. At 0 the subtraction
  // would wrap to the largest value and take them all.
  if (next_ms > 0) TakeSnapshotsThrough(next_ms - 1);
  now_ms_ = next_ms;

  if (!input_first) return {WaitResult::Kind::timeout, {}, 0};
  WaitResult result{WaitResult::Kind::event, std::move(input_.front().event), 0};
  input_.pop_front();
  return result;
}

WaitResult HeadlessHost::End(int exit_code, const char* reason) {
  ended_with_ = exit_code;
  if (observer_.ended) observer_.ended(exit_code, reason);
  return {WaitResult::Kind::end, {}, exit_code};
}

void HeadlessHost::TakeSnapshotsThrough(uint64_t last_ms) {
  while (!snapshots_.empty() && snapshots_.front().at_ms <= last_ms) {
    // The observer can then read the picture's own time from now_ms(); a picture queued late
    // leaves the clock where it is.
    now_ms_ = std::max(now_ms_, snapshots_.front().at_ms);
    TakeSnapshot(snapshots_.front());
    snapshots_.pop_front();
  }
}

void HeadlessHost::TakeSnapshot(const Snapshot& snapshot) {
  // -1 stands for "no screen yet" and is recorded as 0 below, apart from the system's own errors.
  const int error = shown_.empty() ? -1 : WriteSnapshot(snapshot.file, shown(), file_writer_);
  if (error != 0) {
    failed_snapshots_.push_back({snapshot.at_ms, snapshot.file, std::max(error, 0)});
    return;
  }
  if (observer_.snapshot_written) observer_.snapshot_written(snapshot.file);
}

void HeadlessHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  if (screen.width != shown_width_ || screen.height != shown_height_) {
    // A new screen: show all of it.
    shown_width_ = screen.width;
    shown_height_ = screen.height;
    shown_.assign(screen.pixels, screen.pixels + static_cast<std::size_t>(screen.width) * screen.height);
    return;
  }
  for (const Rect& rect : damaged) {
    // Rectangles may reach over the edge: x = -5 with width 20 copies columns 0 to 14.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, screen.width);
    const int bottom = std::min(rect.y + rect.height, screen.height);
    for (int y = top; y < bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * screen.width;
      std::copy(screen.pixels + row + left, screen.pixels + row + right,
                shown_.begin() + static_cast<std::ptrdiff_t>(row + left));
    }
  }
}

void HeadlessHost::play_sound(const Sound& sound) { sound_calls_.push_back({now_ms_, true, sound}); }
void HeadlessHost::stop_sound() { sound_calls_.push_back({now_ms_, false, {}}); }
void HeadlessHost::warp_cursor(int, int) {}
void HeadlessHost::show_cursor(bool visible) { cursor_visible_ = visible; }

std::optional<int> HeadlessHost::answer_message_box(const MessageBoxRequest& request) {
  message_boxes_.push_back(request);
  if (!message_box_answer_) return std::nullopt;
  return message_box_answer_(request);
}

void HeadlessHost::queue_input(uint64_t at_ms, InputEvent event) {
  InsertInTimeOrder(input_, TimedInput{at_ms, std::move(event)});
}

void HeadlessHost::queue_snapshot(uint64_t at_ms, std::filesystem::path file) {
  InsertInTimeOrder(snapshots_, Snapshot{at_ms, std::move(file)});
}

}  // namespace host
