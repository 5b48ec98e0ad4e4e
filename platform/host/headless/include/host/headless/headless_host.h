// The host of tests and scripted runs: a virtual clock that starts at 0 and jumps straight to
// what comes next, input from a script, pictures of the screen at given times, an optional
// time limit, and everything that happens recorded.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "host/exit_status.h"
#include "host/headless/bounded_record.h"
#include "host/headless/snapshot_file.h"
#include "host/host.h"

namespace host {

class HeadlessHost : public Host {
 public:
  struct SoundCall {
    uint64_t at_ms;
    bool play;    // false: stop_sound()
    Sound sound;  // what play_sound() was given
  };

  struct Snapshot {
    uint64_t at_ms;
    std::filesystem::path file;
    int error = 0;  // why it could not be written: the system's error, or 0 with no screen yet
  };

  // What the host tells whoever keeps the run's record: the end of the run that it decided,
  // and each snapshot written. Either may be left empty.
  struct Observer {
    std::function<void(int exit_status, const char* reason)> ended;
    std::function<void(const std::filesystem::path& file)> snapshot_written;
  };
  void set_observer(Observer observer) { observer_ = std::move(observer); }

  // Message boxes: each is recorded (message_boxes()) and, by default, shown on the screen
  // for the script's input to answer. A host told to answer them gives each the button that
  // `answer` chooses at once, and the box is never shown; show_message_boxes() goes back.
  using MessageBoxAnswer = std::function<int(const MessageBoxRequest&)>;
  void answer_message_boxes(MessageBoxAnswer answer) { message_box_answer_ = std::move(answer); }
  void show_message_boxes() { message_box_answer_ = {}; }
  // The answer of one who reads no box: OK.
  static int AnswerOk(const MessageBoxRequest&) { return 1; }

  uint64_t now_ms() override { return now_ms_; }
  WaitResult wait(std::optional<uint64_t> deadline_ms) override;
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  // Kept for tests of a host that shows each top-level window apart; a run shows them all
  // on its one screen.
  void arrange_windows(std::span<const TopLevelWindow> windows) override {
    arranged_.assign(windows.begin(), windows.end());
  }
  void play_sound(const Sound& sound) override;
  void stop_sound() override;
  std::optional<Point> pointer_position() override { return pointer_at_start_; }
  void warp_cursor(int x, int y) override;
  void show_cursor(bool visible) override;
  void set_cursor_shape(StockCursor shape) override { cursor_shape_ = shape; }
  std::optional<int> answer_message_box(const MessageBoxRequest& request) override;
  // A desktop clipboard of the run's own, empty at the start.
  void put_clipboard_text(const std::string& utf8) override { clipboard_ = utf8; }
  std::optional<std::string> clipboard_text() override { return clipboard_; }

  // Input that arrives once the clock reaches `at_ms`, in the order queued.
  void queue_input(uint64_t at_ms, InputEvent event);
  // A picture of the screen as shown at `at_ms`, once everything due by then has run; the
  // file's extension (.bmp or .png) gives the format.
  void queue_snapshot(uint64_t at_ms, std::filesystem::path file);
  // How snapshot files are written; by default over what the file held, in place.
  void write_files_with(FileWriter writer) { file_writer_ = std::move(writer); }
  // Ends the run (wait() gives `end`, kTimeLimitExitStatus) once the clock would pass `at_ms`.
  // A run also ends at its next wait after SIGTERM, SIGINT or SIGHUP while EndSignals
  // lives, with 128 + the signal's number.
  void end_at(uint64_t at_ms) { end_at_ms_ = at_ms; }
  // Where the pointer is when the program starts, as a real screen would say; by default
  // the host has no pointer and the cursor starts at the centre of the screen.
  void place_pointer(Point at) { pointer_at_start_ = at; }

  // The latest message boxes and sound calls: a long run keeps its memory flat.
  const BoundedRecord<MessageBoxRequest>& message_boxes() const { return message_boxes_; }
  void clear_message_boxes() { message_boxes_.clear(); }
  const BoundedRecord<SoundCall>& sound_calls() const { return sound_calls_; }
  bool cursor_visible() const { return cursor_visible_; }
  StockCursor cursor_shape() const { return cursor_shape_; }
  // The top-level windows as the platform last arranged them, topmost first.
  const std::vector<TopLevelWindow>& arranged_windows() const { return arranged_; }
  // The screen as the last present() calls left it.
  SurfaceView shown() const { return {shown_.data(), shown_width_, shown_height_}; }
  // Snapshots whose time the run did not reach, and those that could not be written.
  std::vector<Snapshot> pending_snapshots() const { return {snapshots_.begin(), snapshots_.end()}; }
  const std::vector<Snapshot>& failed_snapshots() const { return failed_snapshots_; }

 private:
  struct TimedInput {
    uint64_t at_ms;
    InputEvent event;
  };

  WaitResult End(int exit_code, const char* reason);
  void TakeSnapshotsThrough(uint64_t last_ms);
  void TakeSnapshot(const Snapshot& snapshot);

  uint64_t now_ms_ = 0;
  std::deque<TimedInput> input_;
  std::deque<Snapshot> snapshots_;  // in time order
  std::vector<Snapshot> failed_snapshots_;
  std::optional<uint64_t> end_at_ms_;
  std::optional<Point> pointer_at_start_;
  std::optional<int> ended_with_;
  Observer observer_;
  MessageBoxAnswer message_box_answer_;
  FileWriter file_writer_ = WriteFileInPlace;
  BoundedRecord<MessageBoxRequest> message_boxes_;
  BoundedRecord<SoundCall> sound_calls_;
  bool cursor_visible_ = true;
  std::optional<std::string> clipboard_;
  StockCursor cursor_shape_ = StockCursor::arrow;
  std::vector<uint32_t> shown_;
  std::vector<TopLevelWindow> arranged_;
  int shown_width_ = 0;
  int shown_height_ = 0;
};

}  // namespace host
