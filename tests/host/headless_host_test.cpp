/*
 * Drives a simulated host whose clock moves only inside wait(), so hours of a run pass without
 * delay and each result is exact. A test queues inputs, snapshots or a time limit, then calls
 * wait() and checks what came back: an input, a timeout at the deadline, or the end of the run
 * with its exit code. Pictures, sounds and message boxes go in through the calls a program would
 * make and are read back from the host's records or from files in the scratch directory. The trace
 * and the signals belong to the whole process, so tests that use them must release them before the
 * next one starts.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <csignal>

#include "app/host_trace.h"
#include "host/end_signals.h"
#include "host/input_events.h"
#include "platform/trace.h"
#include "tests/support/test_environment.h"

namespace host {
namespace {

using Kind = WaitResult::Kind;

InputEvent Key(KeyCode key) { return KeyEvent(InputEvent::Kind::key_down, key); }

// A small screen that a test paints and presents.
struct TestScreen {
  // The pixel vector holds 12 = 4 x 3 entries, written out by hand: a change of width or height
  // needs a change there too, or view() would describe memory the vector does not have.
  int width = 4;
  int height = 3;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(12, 0);

  SurfaceView view() const { return {pixels.data(), width, height}; }
  // Changes only the test's own pixels. The host shows none of it until a present call names the
  // area.
  void fill(uint32_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }
  void present_all(HeadlessHost& host) const {
    const Rect all{0, 0, width, height};
    host.present(view(), {&all, 1});
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // A line feed at the very end adds no empty line: for "a\n" the search finds 1, "a" is stored
  // and start becomes 2, the size, which ends the loop. Without a final line feed, end is npos;
  // substr cuts the oversized count to what is left, and start is set to the size by hand because
  // npos + 1 would wrap to 0 and loop for ever.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

class HeadlessHostTest : public testing_support::PlatformTest {
 protected:
  std::filesystem::path trace_file() const { return scratch() / "trace.jsonl"; }
  // Must run before the waits whose events a test wants to read, as only later events reach the
  // file.
  void open_trace() {
    ASSERT_TRUE(platform::trace::Open(trace_file()));
    app::TraceHeadlessEvents(host_);
  }
  // Reads the file while the trace is still open, so it relies on each line having been written
  // out by the time the event is over.
  std::vector<std::string> trace_lines() const { return Lines(testing_support::ReadFileBytes(trace_file())); }
  // Runs after every test here, also those that opened no trace. The trace is closed first, before
  // the base class takes down what the test used.
  void TearDown() override {
    platform::trace::Close();
    PlatformTest::TearDown();
  }
};

TEST_F(HeadlessHostTest, ClockJumpsStraightToTheDeadlineOrTheNextInput) {
  EXPECT_EQ(host_.now_ms(), 0u);
  EXPECT_EQ(host_.wait(100).kind, Kind::timeout);
  EXPECT_EQ(host_.now_ms(), 100u);

  host_.queue_input(150, Key('A'));
  host_.queue_input(400, Key('B'));
  // The input at 150 comes before the deadline of 200, so the wait returns early and leaves the
  // clock at 150. The deadline is not remembered: the next wait has to name it again.
  WaitResult first = host_.wait(200);
  EXPECT_EQ(first.kind, Kind::event);
  EXPECT_EQ(first.event.key, 'A');
  EXPECT_EQ(host_.now_ms(), 150u);

  // The remaining input is due at 400, beyond this deadline, so it stays queued and the wait times
  // out at 200.
  EXPECT_EQ(host_.wait(200).kind, Kind::timeout);
  EXPECT_EQ(host_.now_ms(), 200u);
  EXPECT_EQ(host_.wait(50).kind, Kind::timeout) << "an overdue deadline is due at once";
  EXPECT_EQ(host_.now_ms(), 200u) << "the clock never runs backwards";

  WaitResult second = host_.wait(std::nullopt);
  EXPECT_EQ(second.event.key, 'B');
  EXPECT_EQ(host_.now_ms(), 400u);
}

TEST_F(HeadlessHostTest, InputDueWithTheDeadlineComesFirstAndInQueueOrder) {
  host_.queue_input(100, Key('1'));
  host_.queue_input(100, Key('2'));
  // Each wait hands out one input. Both are due at 100 like the deadline, so it takes two waits to
  // empty the queue before the third reports the timeout.
  EXPECT_EQ(host_.wait(100).event.key, '1');
  EXPECT_EQ(host_.wait(100).event.key, '2');
  EXPECT_EQ(host_.wait(100).kind, Kind::timeout);
}

TEST_F(HeadlessHostTest, EndsWith125WhenNothingIsLeftThatCouldHappen) {
  open_trace();
  host_.queue_input(30, Key('A'));
  EXPECT_EQ(host_.wait(std::nullopt).kind, Kind::event);
  // With no deadline and an empty queue no moment is left to jump to, so the run ends where the
  // clock stands, at 30.
  const WaitResult end = host_.wait(std::nullopt);
  EXPECT_EQ(end.kind, Kind::end);
  EXPECT_EQ(end.exit_code, 125);
  // The run is over: later waits say so again, even with a deadline.
  EXPECT_EQ(host_.wait(1000).kind, Kind::end);
  EXPECT_EQ(host_.now_ms(), 30u);
  // Two waits reported the end, yet the trace has one line: the observer hears of the end once.
  EXPECT_EQ(trace_lines(),
            std::vector<std::string>{R"({"t": 30, "ev": "end", "reason": "nothing left to happen", "code": 125})"});
}

TEST_F(HeadlessHostTest, TimeLimitEndsWith124OnceTheClockWouldPassIt) {
  host_.end_at(250);
  host_.queue_input(250, Key('A'));
  EXPECT_EQ(host_.wait(200).kind, Kind::timeout);
  EXPECT_EQ(host_.wait(300).kind, Kind::event) << "input due at the limit still arrives";
  // The deadline of 300 lies past the limit of 250 and the input is used up, so the clock stops at
  // the limit instead of reaching the deadline.
  const WaitResult end = host_.wait(300);
  EXPECT_EQ(end.kind, Kind::end);
  EXPECT_EQ(end.exit_code, 124);
  EXPECT_EQ(host_.now_ms(), 250u);
}

TEST_F(HeadlessHostTest, TimeLimitAlsoEndsAWaitForInputOnly) {
  host_.end_at(250);
  host_.queue_input(900, Key('A'));
  // An input is still queued, so this is not the case of nothing left to happen (125): the limit
  // at 250 comes before the input at 900 and decides the code.
  EXPECT_EQ(host_.wait(std::nullopt).exit_code, 124);
}

TEST_F(HeadlessHostTest, SnapshotShowsTheScreenOnceEverythingDueByItsTimeHasRun) {
  open_trace();
  TestScreen screen;
  screen.fill(0x0000FF);
  screen.present_all(host_);
  host_.queue_snapshot(100, scratch() / "at100.bmp");

  EXPECT_EQ(host_.wait(100).kind, Kind::timeout);
  EXPECT_FALSE(std::filesystem::exists(scratch() / "at100.bmp")) << "the tick due at 100 has not run yet";
  screen.fill(0xFF0000);  // what the tick at 100 draws
  screen.present_all(host_);
  // The snapshot is written only when a wait is about to move the clock past 100. Taking it as
  // soon as the clock reached 100 would save the blue screen from before the tick.
  EXPECT_EQ(host_.wait(150).kind, Kind::timeout);
  ASSERT_TRUE(std::filesystem::exists(scratch() / "at100.bmp"));

  const std::string bmp = testing_support::ReadFileBytes(scratch() / "at100.bmp");
  ASSERT_GT(bmp.size(), 54u);
  // A BMP's pixels follow 14 + 40 = 54 bytes of headers and are stored blue, green, red, so offset
  // 2 is the first pixel's red. The screen has one colour, so the order of the rows does not
  // matter.
  EXPECT_EQ(static_cast<uint8_t>(bmp[54 + 2]), 0xFF) << "red, drawn at 100";
  EXPECT_EQ(trace_lines(), std::vector<std::string>{R"({"t": 100, "ev": "snapshot", "file": ")" +
                                                    (scratch() / "at100.bmp").string() + "\"}"});
}

TEST_F(HeadlessHostTest, SnapshotShowsOnlyWhatWasPresented) {
  TestScreen screen;
  screen.present_all(host_);
  screen.fill(0x00FF00);
  const Rect corner{3, 2, 5, 5};  // reaches past the screen; only (3, 2) is on it
  host_.present(screen.view(), {&corner, 1});
  const SurfaceView shown = host_.shown();
  EXPECT_EQ(shown.pixels[2 * 4 + 3], 0x00FF00u);
  // The test's own pixels are all green by now. The other 11 are still 0 because the host keeps a
  // copy of what was presented and updates only the named area, cut to the screen.
  EXPECT_EQ(std::count(shown.pixels, shown.pixels + 12, 0u), 11);
}

TEST_F(HeadlessHostTest, EndOfTheRunDecidesWhichSnapshotsAreTaken) {
  TestScreen screen;
  screen.present_all(host_);
  host_.queue_snapshot(500, scratch() / "late.png");
  host_.queue_snapshot(90000, scratch() / "never.png");
  host_.end_at(1000);
  // Nothing can happen any more: the screen stays as it is up to the time limit.
  EXPECT_EQ(host_.wait(std::nullopt).exit_code, 125);
  // A pending snapshot does not keep the run going, but the end still settles it: 500 is within
  // the limit of 1000 and is written, 90000 is beyond it and stays pending.
  EXPECT_TRUE(std::filesystem::exists(scratch() / "late.png"));
  EXPECT_FALSE(std::filesystem::exists(scratch() / "never.png"));
  ASSERT_EQ(host_.pending_snapshots().size(), 1u);
  EXPECT_EQ(host_.pending_snapshots()[0].at_ms, 90000u);
}

TEST_F(HeadlessHostTest, RecordsSoundsAndTheCursor) {
  const uint8_t samples[3] = {1, 2, 3};
  // Moves the clock off 0, so that the recorded time can be told from a default value.
  host_.wait(40);
  host_.play_sound({samples, 11025, 1, 8});
  host_.stop_sound();
  host_.show_cursor(false);
  ASSERT_EQ(host_.sound_calls().size(), 2u);
  EXPECT_EQ(host_.sound_calls()[0].at_ms, 40u);
  EXPECT_TRUE(host_.sound_calls()[0].play);
  // The same address, not just equal bytes: the record refers to the caller's samples, which must
  // outlive any look at them.
  EXPECT_EQ(host_.sound_calls()[0].sound.samples.data(), samples);
  EXPECT_EQ(host_.sound_calls()[0].sound.sample_rate, 11025);
  EXPECT_FALSE(host_.sound_calls()[1].play);
  EXPECT_FALSE(host_.cursor_visible());
}

// A run of days plays a sound at every bounce: the record keeps the latest calls and the
// count of all, so that memory stays flat.
TEST_F(HeadlessHostTest, TheRecordsOfALongRunKeepTheLatestEntriesAndCountAll) {
  const uint8_t samples[1] = {0};
  // Three times the capacity and five more, so the record has wrapped and does not end on a full
  // turn. If it kept 100, there would be 305 calls, the oldest kept being number 205 and the
  // newest 304.
  constexpr std::size_t kCalls = 3 * BoundedRecord<HeadlessHost::SoundCall>::kept + 5;
  for (std::size_t i = 0; i < kCalls; ++i) {
    // Brings the clock to i, so each call's time is also its number and the checks below can tell
    // which calls were kept.
    host_.wait(i);
    host_.play_sound({samples, 22050, 1, 8});
    host_.answer_message_box({"", "box " + std::to_string(i), "Info", 0});
  }
  EXPECT_EQ(host_.sound_calls().total(), kCalls);
  ASSERT_EQ(host_.sound_calls().size(), BoundedRecord<HeadlessHost::SoundCall>::kept);
  EXPECT_EQ(host_.sound_calls()[host_.sound_calls().size() - 1].at_ms, kCalls - 1);
  EXPECT_EQ(host_.sound_calls()[0].at_ms, kCalls - host_.sound_calls().size());
  EXPECT_EQ(host_.message_boxes().total(), kCalls);
  ASSERT_EQ(host_.message_boxes().size(), BoundedRecord<MessageBoxRequest>::kept);
  EXPECT_EQ(host_.message_boxes()[host_.message_boxes().size() - 1].text, "box " + std::to_string(kCalls - 1));
  host_.clear_message_boxes();
}

// SIGTERM, SIGINT and SIGHUP, while the run notes them, end it at the next wait with
// 128 + the signal's number, through the observer that writes the trace's end.
TEST_F(HeadlessHostTest, AnEndSignalEndsTheRunAtTheNextWait) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // A new host for each signal, because a host whose run has ended reports the end at every
    // later wait.
    HeadlessHost host;
    std::string reason;
    host.set_observer({.ended = [&](int, const char* why) { reason = why; }, .snapshot_written = {}});
    // Has to exist before the raise: while it lives the signal is noted, otherwise the default
    // action would end the test process.
    const EndSignals end_signals;
    EXPECT_EQ(host.wait(10).kind, Kind::timeout);
    ASSERT_EQ(::raise(signal), 0) << "the process is still here";
    const WaitResult ended = host.wait(20);
    EXPECT_EQ(ended.kind, Kind::end);
    // On Linux this gives 143 for SIGTERM (15), 130 for SIGINT (2) and 129 for SIGHUP (1).
    EXPECT_EQ(ended.exit_code, 128 + signal);
    EXPECT_EQ(reason, std::string("signal ") + (signal == SIGTERM  ? "SIGTERM"
                                                : signal == SIGINT ? "SIGINT"
                                                                   : "SIGHUP"));
    EXPECT_EQ(host.now_ms(), 10u) << "the clock stops where the signal came";
  }
  HeadlessHost later;
  EXPECT_EQ(later.wait(10).kind, Kind::timeout) << "a signal of an earlier run ends no other";
}

TEST_F(HeadlessHostTest, MessageBoxesAreRecordedAndShownUnlessTheHostIsToldToAnswerThem) {
  host::HeadlessHost fresh;
  // No value means the host gives no answer and the box is to be shown. It is recorded either way.
  EXPECT_EQ(fresh.answer_message_box({"", "zeroth", "Info", 0}), std::nullopt) << "shown by default";
  EXPECT_EQ(fresh.message_boxes().size(), 1u);
  // Set outright, so the result does not depend on how the fixture prepared host_.
  host_.show_message_boxes();
  EXPECT_EQ(host_.answer_message_box({"", "first", "Info", 0}), std::nullopt);
  std::vector<std::string> answered;
  host_.answer_message_boxes([&](const MessageBoxRequest& box) {
    answered.push_back(box.caption + ": " + box.text);
    return 7;
  });
  EXPECT_EQ(host_.answer_message_box({"", "second", "Warnung", 52}), 7);
  // Takes the callback out of use again: the third box gets no answer and does not appear in
  // answered, though it is recorded like the others.
  host_.show_message_boxes();
  EXPECT_EQ(host_.answer_message_box({"", "third", "Info", 0}), std::nullopt);
  ASSERT_EQ(host_.message_boxes().size(), 3u);
  EXPECT_EQ(host_.message_boxes()[1].text, "second");
  EXPECT_EQ(answered, std::vector<std::string>{"Warnung: second"});
}

}  // namespace
}  // namespace host
