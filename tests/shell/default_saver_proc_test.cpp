// The saver window's default behaviour: which input closes it, the movement threshold,
// the cursor nudge, the swallowed system commands and the refused deactivation.
#include <gtest/gtest.h>

#include "host/headless/script_parser.h"
#include "saver/settings.h"
#include "shell/default_saver_proc.h"
#include "shell/scrnsave.h"
#include "tests/support/drop_queue.h"
#include "tests/support/program_data.h"
#include "tests/support/test_environment.h"

namespace {

// Drives DEFSCREENSAVERPROC through a real window: a test sends it messages directly, then looks
// at what it left behind in the message queue, the cursor and the saver's globals. A granted close
// request appears as a posted WM_CLOSE, which destroys the window once a message loop dispatches
// it. hMainWindow, bMouseStartSet, ptMouseStart and bCheckingPassword carry state from one message
// to the next, so tests that loop over cases reset them before each case. Tests with protection
// switch it on in the ini file and queue the Escape keys before sending the message that opens a
// prompt.
const char kClass[] = "DefaultSaverProcTest";

class DefaultSaverProcTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    testing_support::ResetProgramData();
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
    GetIniEntries();
    WNDCLASS wc{};
    wc.lpfnWndProc = DEFSCREENSAVERPROC;
    wc.hInstance = hMainInstance;
    wc.lpszClassName = kClass;
    ASSERT_TRUE(RegisterClass(&wc));
    hWnd = CreateWindowEx(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), 0, 0, hMainInstance, nullptr);
    ASSERT_NE(hWnd, 0);
    // Messages sent during CreateWindowEx reach the procedure before this assignment.
    hMainWindow = hWnd;
    // The movement of a window appearing under the cursor is not under test here.
    testing_support::DropQueuedMessages();
  }

  // Tests that run the close to its end have already destroyed the window, hence the check. The
  // queue is emptied after the destruction so that a leftover WM_QUIT cannot end a later test's
  // loop. The class goes last, because UnregisterClass fails while a window of it exists.
  void TearDown() override {
    if (IsWindow(hWnd)) DestroyWindow(hWnd);
    testing_support::DropQueuedMessages();
    UnregisterClass(kClass, hMainInstance);
    PlatformTest::TearDown();
  }

  LRESULT Send(UINT msg, WPARAM wParam = 0) { return SendMessage(hWnd, msg, wParam, 0); }

  // The message carries no coordinates (lParam is 0), so the procedure has to take the position
  // from the cursor itself.
  LRESULT MoveTo(int16_t x, int16_t y) {
    SetCursorPos(x, y);
    return Send(WM_MOUSEMOVE);
  }

  // PM_NOREMOVE leaves the request queued, so a test can check it and still let a GetMessage loop
  // dispatch it afterwards.
  bool ClosePosted() {
    MSG msg;
    return PeekMessage(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != FALSE;
  }

  static void Protect() { WritePrivateProfileString(szAppName, szIsPassword, "1", szIniFile); }

  // The user cancels each of the next `prompts` password prompts with Escape, 10 ms apart.
  void CancelPrompts(int prompts) {
    // The keys are queued in advance because a prompt runs inside SendMessage, where the test
    // cannot act. For two prompts the script is "10 key Escape" and "20 key Escape", counted from
    // the current virtual time.
    std::string script;
    for (int i = 1; i <= prompts; ++i) script += std::to_string(10 * i) + " key Escape\n";
    host::ScriptParseResult parsed = host::ParseScript(script);
    ASSERT_TRUE(parsed.ok());
    for (host::ScriptEvent& event : parsed.events)
      host_.queue_input(host_.now_ms() + event.at_ms, std::move(event.event));
  }

  HWND hWnd = 0;
};

TEST_F(DefaultSaverProcTest, FirstMovementOnlyRecordsWhereTheCursorIs) {
  MoveTo(600, 20);
  EXPECT_FALSE(ClosePosted());
  EXPECT_TRUE(bMouseStartSet);
  EXPECT_EQ(ptMouseStart.x, 600);
  EXPECT_EQ(ptMouseStart.y, 20);
}

TEST_F(DefaultSaverProcTest, MovementOfMoreThanThreePixelsFromTheStartCloses) {
  struct Case {
    int16_t x, y;
    bool closes;
  };
  // The distance is the sum of both axes: from (100, 100), (102, 101) gives 2 + 1 = 3 and stays,
  // while (102, 102) gives 2 + 2 = 4 and closes.
  const Case cases[] = {
      {102, 101, false}, {101, 102, false}, {97, 100, false}, {100, 103, false},
      {102, 102, true},  {100, 96, true},   {96, 100, true},  {104, 100, true},
  };
  for (const auto& c : cases) {
    testing_support::ResetProgramData();
    hMainWindow = hWnd;
    testing_support::DropQueuedMessages();
    MoveTo(100, 100);
    MoveTo(c.x, c.y);
    EXPECT_EQ(ClosePosted(), c.closes) << c.x << ", " << c.y;
    EXPECT_EQ(bCheckingPassword != 0, c.closes) << c.x << ", " << c.y;
  }
}

TEST_F(DefaultSaverProcTest, SmallMovementsAddUpFromTheFirstPosition) {
  // Each step is one pixel, so a start that followed the cursor would never see more than 1.
  // Measured from (100, 100), (102, 101) is 3 away and (102, 102) is 4.
  MoveTo(100, 100);
  MoveTo(101, 100);
  MoveTo(102, 100);
  MoveTo(102, 101);
  EXPECT_FALSE(ClosePosted());
  MoveTo(102, 102);
  EXPECT_TRUE(ClosePosted());
}

TEST_F(DefaultSaverProcTest, KeysAndButtonPressesClose_ReleasesAndDoubleClicksDoNot) {
  struct Case {
    UINT msg;
    bool closes;
  };
  const Case cases[] = {
      {WM_KEYDOWN, true},     {WM_SYSKEYDOWN, true},     {WM_LBUTTONDOWN, true},    {WM_RBUTTONDOWN, true},
      {WM_MBUTTONDOWN, true}, {WM_KEYUP, false},         {WM_SYSKEYUP, false},      {WM_CHAR, false},
      {WM_LBUTTONUP, false},  {WM_LBUTTONDBLCLK, false}, {WM_RBUTTONDBLCLK, false}, {WM_MBUTTONDBLCLK, false},
  };
  for (const auto& c : cases) {
    // Without the reset, bCheckingPassword from a closing case would swallow the input of the next
    // one.
    testing_support::ResetProgramData();
    hMainWindow = hWnd;
    testing_support::DropQueuedMessages();
    Send(c.msg);
    EXPECT_EQ(ClosePosted(), c.closes) << std::hex << c.msg;
  }
}

TEST_F(DefaultSaverProcTest, OnlyOneCloseRequestAtATime) {
  Send(WM_KEYDOWN);
  ASSERT_TRUE(ClosePosted());
  // With the posted WM_CLOSE gone, the refusals below cannot depend on finding it in the queue;
  // the request still counts as under way.
  testing_support::DropQueuedMessages();
  EXPECT_EQ(Send(WM_KEYDOWN), 0);
  EXPECT_EQ(Send(WM_LBUTTONDOWN), 0);
  EXPECT_FALSE(ClosePosted());
}

TEST_F(DefaultSaverProcTest, ClosingDestroysTheWindowAndEndsTheLoopWithZero) {
  Send(WM_KEYDOWN);
  MSG msg;
  // GetMessage returns 0 on WM_QUIT but still fills msg, so the exit code can be read after the
  // loop.
  while (GetMessage(&msg, 0, 0, 0)) {
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0);
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(DefaultSaverProcTest, ButtonNudgesTheCursorRightAndUp) {
  SetCursorPos(100, 100);
  Send(WM_LBUTTONDOWN);
  POINT pt;
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, 101);
  EXPECT_EQ(pt.y, 99);
}

TEST_F(DefaultSaverProcTest, ButtonInTheBottomRightCornerNudgesLeftAndUp) {
  const auto cx = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
  const auto cy = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
  // The cursor is on the last pixel and cannot go further right. On a 640 x 480 screen it goes
  // from (639, 479) to (638, 478).
  SetCursorPos(cx - 1, cy - 1);
  Send(WM_RBUTTONDOWN);
  POINT pt;
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, cx - 2);
  EXPECT_EQ(pt.y, cy - 2);
}

TEST_F(DefaultSaverProcTest, ScreenSaveAndCloseCommandsAreSwallowed) {
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
  testing_support::DropQueuedMessages();
  EXPECT_TRUE(IsWindow(hWnd));
  EXPECT_FALSE(ClosePosted());
}

// A WM_CLOSE that the saver did not post itself (a window manager's close) is a close
// request: without protection it closes the saver, with it each one asks for the password.
TEST_F(DefaultSaverProcTest, AForeignCloseIsACloseRequest) {
  Protect();
  const uint64_t start = host_.now_ms();
  CancelPrompts(3);
  // A refused prompt has to end the request. If it stayed under way, the second close would be
  // swallowed without a prompt and its Escape would not be used.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_TRUE(IsWindow(hWnd)) << "close " << i;
    EXPECT_FALSE(ClosePosted()) << "close " << i;
  }
  EXPECT_GE(host_.now_ms(), start + 30) << "each close opened a prompt, which took its Escape";
  WritePrivateProfileString(szAppName, szIsPassword, "0", szIniFile);
  // Even without protection the sent WM_CLOSE only posts another one; the window goes when the
  // loop below dispatches that.
  EXPECT_EQ(Send(WM_CLOSE), 0);
  EXPECT_TRUE(ClosePosted());
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(msg.wParam, 0);
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(DefaultSaverProcTest, DeactivationIsRefusedUnlessACloseIsUnderWay) {
  // For WM_NCACTIVATE with FALSE, a result of 0 refuses the deactivation.
  EXPECT_EQ(Send(WM_NCACTIVATE, FALSE), 0);
  bCheckingPassword = TRUE;  // the password prompt is taking the activation
  EXPECT_NE(Send(WM_NCACTIVATE, FALSE), 0);
}

TEST_F(DefaultSaverProcTest, LostActivationCountsAsAMovement) {
  SetCursorPos(100, 100);
  Send(WM_ACTIVATEAPP, FALSE);  // the first one only records the cursor
  EXPECT_FALSE(ClosePosted());
  EXPECT_TRUE(bMouseStartSet);
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_FALSE(ClosePosted());
  // Four pixels from the recorded (100, 100), just past the threshold, so the lost activation
  // closes as a movement would.
  SetCursorPos(104, 100);
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(ClosePosted());
}

TEST_F(DefaultSaverProcTest, TheCursorIsHiddenOverTheWindow) {
  Send(WM_SETCURSOR, hWnd);
  EXPECT_FALSE(host_.cursor_visible());
}

TEST_F(DefaultSaverProcTest, WithProtectionARefusedPromptKeepsTheSaverRunning) {
  Protect();  // read from the file at each request, not at start
  // One Escape is for the movement, the other for the key press further down.
  CancelPrompts(2);
  MoveTo(100, 100);
  MoveTo(104, 100);
  EXPECT_FALSE(ClosePosted());
  EXPECT_FALSE(bCheckingPassword);
  EXPECT_EQ(GetFocus(), hWnd);
  EXPECT_FALSE(bMouseStartSet);  // the next movement records a new start

  // This is far beyond the threshold from (100, 100), yet opens no prompt, because the refusal
  // discarded that start.
  MoveTo(200, 200);
  Send(WM_KEYDOWN);
  EXPECT_FALSE(ClosePosted());
  EXPECT_TRUE(bMouseStartSet);  // a key keeps the old start
  EXPECT_EQ(ptMouseStart.x, 200);
}

TEST_F(DefaultSaverProcTest, ProtectionIsReadFromTheFileAtEachRequest) {
  // No key is queued here: without protection the answer is TRUE and needs no input.
  EXPECT_TRUE(fnGetPassword(hWnd));
  Protect();
  CancelPrompts(1);
  bCheckingPassword = TRUE;  // as a close request calls it: the saver lets the prompt take the activation
  EXPECT_FALSE(fnGetPassword(hWnd));
}

}  // namespace
