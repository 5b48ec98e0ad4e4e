// The message queue: what comes in which order, the quit message, the end of a run.
#include "host/exit_status.h"
#include "platform/run_state.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using MessageQueueTest = UserTest;

// The posted messages, the mouse input and the painting are all pending soon after the window is
// created, while the timer falls due at 10 ms, so the recorded order shows how the queue ranks its
// sources.
TEST_F(MessageQueueTest, PostedThenInputThenPaintThenTimer) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);  // under the cursor at the centre
  ASSERT_EQ(SetTimer(hwnd, 5, 10, nullptr), 5);
  PostMessage(hwnd, WM_USER + 1, 1, 0);
  PostMessage(hwnd, WM_USER + 2, 2, 0);
  // Drops what creating the window has recorded, so that the later Take sees what the message loop
  // delivered.
  Take();
  RunUntil(10);
  // The third value is wParam: for WM_SETCURSOR the window itself, for WM_TIMER the id 5, and for
  // WM_MOUSEMOVE 0 because no button or key is held.
  const std::vector<Recorded> expected{
      {hwnd, WM_USER + 1, 1},  {hwnd, WM_USER + 2, 2}, {hwnd, WM_SETCURSOR, hwnd},
      {hwnd, WM_MOUSEMOVE, 0}, {hwnd, WM_PAINT, 0},    {hwnd, WM_TIMER, 5},
  };
  EXPECT_EQ(Take({WM_USER + 1, WM_USER + 2, WM_SETCURSOR, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}), expected);
  KillTimer(hwnd, 5);
  DestroyWindow(hwnd);
}

// The window is visible and so still has painting due when the quit message is asked for.
// GetMessage returns false for WM_QUIT but fills in msg all the same, with the exit code 3 in
// wParam.
TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndBeforePainting) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  PostMessage(hwnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_USER);
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_PAINT) << "the quit message comes once";
  // A quit that the program posts itself is not a forced end, unlike the two ways of ending a run
  // tested below.
  EXPECT_FALSE(platform::ForcedExitCode());
  DestroyWindow(hwnd);
}

// WM_USER is still queued when the dispatched WM_CLOSE destroys the window, which is what makes
// the empty queue afterwards meaningful. The window has to be hidden, or painting and mouse
// messages could turn up in the last PeekMessage.
TEST_F(MessageQueueTest, CloseMessageDestroysTheWindowAndItsPostedMessagesGo) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  PostMessage(hwnd, WM_CLOSE, 0, 0);
  PostMessage(hwnd, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  DispatchMessage(&msg);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "what was posted to the window went with it";
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, FiltersSelectWindowAndRange) {
  const HWND first = Create(WS_POPUP, 0, 0, 10, 10);
  const HWND second = Create(WS_POPUP, 0, 0, 10, 10);
  PostMessage(first, WM_USER, 1, 0);
  PostMessage(second, WM_USER + 5, 2, 0);
  MSG msg;
  // PM_NOREMOVE leaves the message queued, so the next call can find the same one by its range:
  // WM_USER + 5 lies within + 1 to + 9, WM_USER itself does not. A window of 0 and a range of 0 to
  // 0 mean no filter.
  ASSERT_TRUE(PeekMessage(&msg, second, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(MessageQueueTest, MessagesCarryTimeAndCursorPosition) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Pump();
  Input(40, MoveTo(200, 100));
  MSG msg;
  // Showing the window under the cursor can cause mouse moves of its own, so the loop goes on to
  // the one stamped with the scripted time 40.
  do {
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  } while (msg.message != WM_MOUSEMOVE || msg.time != 40);
  EXPECT_EQ(GetMessagePos(), MAKELONG(200, 100));
  EXPECT_EQ(GetMessageTime(), 40);
  // The window is a borderless popup at (0, 0), so its client coordinates equal the screen
  // position. MAKELONG puts x = 200 in the low word and y = 100 in the high word.
  EXPECT_EQ(msg.lParam, MAKELONG(200, 100));
  DestroyWindow(hwnd);
}

// Names are compared without regard to case, and registered numbers start at 0xC000. An empty or
// null name registers nothing and gives 0.
TEST_F(MessageQueueTest, RegisteredMessagesAreSharedByName) {
  const UINT help = RegisterWindowMessage("ScreenSaver.Quarle");
  EXPECT_GE(help, 0xC000);
  EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.quarle"), help);
  const UINT other = RegisterWindowMessage("Other");
  EXPECT_NE(other, help);
  EXPECT_GE(other, 0xC000);
  EXPECT_EQ(RegisterWindowMessage(""), 0);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

TEST_F(MessageQueueTest, EndOfTheRunEndsEveryLoop) {
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "nothing can ever happen: the host ends the run";
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(platform::ForcedExitCode(), host::kNothingLeftExitStatus);
  // Once the run has ended, WM_QUIT comes again for each request, from PeekMessage too, whereas a
  // posted quit message comes once. A nested loop can therefore not swallow the end of the run.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MessageQueueTest, TimeLimitEndsTheRunWithItsCode) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(hwnd, 1, 50, nullptr);
  host_.end_at(120);
  MSG msg;
  int ticks = 0;
  while (GetMessage(&msg, 0, 0, 0)) ticks += msg.message == WM_TIMER;
  // The 50 ms timer fires at 50 and 100; the next tick, at 150, lies past the limit of 120.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(platform::ForcedExitCode(), host::kTimeLimitExitStatus);
  EXPECT_FALSE(IsWindow(hwnd)) << "the program's windows end with the run";
  EXPECT_EQ(Take({WM_DESTROY}), (std::vector<Recorded>{{hwnd, WM_DESTROY, 0}}));
}

}  // namespace
}  // namespace testing_support
