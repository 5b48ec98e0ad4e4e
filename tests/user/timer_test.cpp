// Timers: their rhythm on the virtual clock, WM_TIMER only when nothing else waits, one
// pending per timer, timer procedures.
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using TimerTest = UserTest;

// Pairs of timer id and time. It outlives each test, so a test that reads it clears it first.
std::vector<std::pair<UINT, DWORD>> procedure_calls;

void RecordingTimerProc(HWND, UINT, UINT id, DWORD time) { procedure_calls.emplace_back(id, time); }

TEST_F(TimerTest, ClockJumpsStraightToEachTick) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(hwnd, 400, 250, nullptr), 400);
  MSG msg;
  std::vector<DWORD> times;
  // With nothing else queued, the wait itself moves the virtual clock to the next tick, so three
  // ticks of 250 ms leave the clock at 750.
  while (times.size() < 3 && GetMessage(&msg, 0, 0, 0))
    if (msg.message == WM_TIMER) times.push_back(msg.time);
  EXPECT_EQ(times, (std::vector<DWORD>{250, 500, 750}));
  EXPECT_EQ(host_.now_ms(), 750u);
  EXPECT_TRUE(KillTimer(hwnd, 400));
  EXPECT_FALSE(KillTimer(hwnd, 400));
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, TimerWaitsWhileOtherMessagesAreQueued) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(hwnd, 1, 10, nullptr);
  // Posting from inside WM_TIMER means a message is waiting straight after each tick. Returning
  // nothing still lets DefWindowProc have the message.
  answer = [](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_TIMER) PostMessage(hWnd, WM_USER, 0, 0);
    return std::nullopt;
  };
  Take();
  RunUntil(30);
  // Ticks fall at 10, 20 and 30. RunUntil's own stop timer is also due at 30, but the WM_USER
  // posted there is delivered before it, so the sixth entry is not lost.
  const std::vector<Recorded> expected{{hwnd, WM_TIMER, 1}, {hwnd, WM_USER, 0},  {hwnd, WM_TIMER, 1},
                                       {hwnd, WM_USER, 0},  {hwnd, WM_TIMER, 1}, {hwnd, WM_USER, 0}};
  EXPECT_EQ(Take({WM_TIMER, WM_USER}), expected);
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, IntervalsMissedWhileBusyGiveOneMessage) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Pump();
  SetTimer(hwnd, 1, 10, nullptr);
  Input(55, MoveTo(1, 1));
  MSG msg;
  // The filter keeps the ticks at 10, 20, 30, 40 and 50 from being delivered while the clock runs
  // on to 55. They collapse into the one message taken next.
  ASSERT_TRUE(GetMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE)) << "busy until the input at 55";
  EXPECT_EQ(host_.now_ms(), 55u);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) << "one pending per timer";
  // The next tick counts from the timer's own beat, 50 + 10, and not from the late delivery at 55,
  // which would give 65.
  ASSERT_TRUE(GetMessage(&msg, 0, WM_TIMER, WM_TIMER));
  EXPECT_EQ(msg.time, 60u) << "the timer keeps its rhythm";
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, TimerProceduresAreCalledByDispatch) {
  procedure_calls.clear();
  // Without a window SetTimer chooses the id, so the test must keep the returned value to
  // recognise and kill the timer.
  const UINT id = SetTimer(0, 0, 30, RecordingTimerProc);
  ASSERT_NE(id, 0);
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(hwnd, 9, 40, RecordingTimerProc);
  Take();
  // RunUntil stops only at its own timer's id, so messages of this other windowless timer still
  // reach DispatchMessage, which calls the procedure.
  RunUntil(90);
  EXPECT_EQ(procedure_calls, (std::vector<std::pair<UINT, DWORD>>{{id, 30}, {9, 40}, {id, 60}, {9, 80}, {id, 90}}));
  EXPECT_TRUE(Take({WM_TIMER}).empty()) << "the window procedure does not see them";
  EXPECT_TRUE(KillTimer(0, id));
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, PostedTimerMessageCallsOnlyAKnownProcedure) {
  procedure_calls.clear();
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  // This timer is not due while the test runs. It is set so that the procedure's address is one
  // the timers know.
  SetTimer(hwnd, 1, 1000, RecordingTimerProc);
  PostMessage(hwnd, WM_TIMER, 7, reinterpret_cast<LPARAM>(RecordingTimerProc));
  PostMessage(hwnd, WM_TIMER, 8, 0x1234);
  Take();
  Pump();
  // The match is by address and not by id: 7 belongs to no timer, yet the call is made. The time
  // is 0 because Pump does not wait and the clock has not moved.
  EXPECT_EQ(procedure_calls, (std::vector<std::pair<UINT, DWORD>>{{7, 0}}));
  EXPECT_EQ(Take({WM_TIMER}), (std::vector<Recorded>{{hwnd, WM_TIMER, 8}})) << "no call through a made-up address";
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, KilledTimerAndDestroyedWindowStopTicking) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(hwnd, 1, 10, nullptr);
  SetTimer(hwnd, 2, 10, nullptr);
  RunUntil(10);
  KillTimer(hwnd, 1);
  // Drops the ticks at 10, which both timers gave, so that timer 2's ticks at 20 and 30 are all
  // that is left to compare.
  Take();
  RunUntil(30);
  EXPECT_EQ(Take({WM_TIMER}), (std::vector<Recorded>{{hwnd, WM_TIMER, 2}, {hwnd, WM_TIMER, 2}}));
  DestroyWindow(hwnd);  // takes timer 2 with it
  EXPECT_EQ(SetTimer(hwnd, 3, 10, nullptr), 0) << "no timer for a window that is gone";
}

TEST_F(TimerTest, SettingATimerAgainRestartsIt) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(hwnd, 1, 100, nullptr);
  RunUntil(50);
  SetTimer(hwnd, 1, 100, nullptr);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, WM_TIMER, WM_TIMER));
  // 50 + 100. Had the second SetTimer left the first rhythm alone, the tick would come at 100.
  EXPECT_EQ(msg.time, 150u);
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace testing_support
