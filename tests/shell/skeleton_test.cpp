// The program's entry: which mode each command tail selects, what the entry leaves behind,
// and the message filter that turns F1 in a dialog box into the help message.
#include <gtest/gtest.h>

#include "platform/module_image.h"
#include "platform/user_diagnostics.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"
#include "tests/support/drop_queue.h"
#include "tests/support/program_data.h"
#include "tests/support/test_environment.h"

namespace {

TEST(ScreenSaverModeTest, TheWholeTailSelectsTheMode) {
  struct Case {
    const char* tail;
    INT mode;
  };
  // Only a single letter, bare or after one "/" or "-", selects a mode of its own. A blank before
  // or after it, an argument or a second letter makes the tail a different one, which falls back
  // to MODE_CONFIGURE, as the empty tail does.
  const Case cases[] = {
      {"/s", MODE_SAVER},           {"-s", MODE_SAVER},           {"s", MODE_SAVER},
      {"/S", MODE_SAVER},           {"-S", MODE_SAVER},           {"S", MODE_SAVER},
      {"/c", MODE_CONFIGURE_OWNED}, {"-c", MODE_CONFIGURE_OWNED}, {"c", MODE_CONFIGURE_OWNED},
      {"/C", MODE_CONFIGURE_OWNED}, {"", MODE_CONFIGURE},         {"/s ", MODE_CONFIGURE},
      {" /s", MODE_CONFIGURE},      {"/s 1234", MODE_CONFIGURE},  {"/c:1234", MODE_CONFIGURE},
      {"/p", MODE_CONFIGURE},       {"/a", MODE_CONFIGURE},       {"ss", MODE_CONFIGURE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenSaverMode(c.tail), c.mode) << '"' << c.tail << '"';
  }
}

class WinMainTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    testing_support::ResetProgramData();
  }

  // WINMAIN takes a writable command line, so the tail is copied into a string that lives until
  // the call returns.
  static INT Run(HINSTANCE hPrevInstance, const char* tail) {
    std::string szCmdLine = tail;
    return WINMAIN(hMainInstance, hPrevInstance, szCmdLine.data(), SW_SHOWNORMAL);
  }
};

TEST_F(WinMainTest, ASecondSaverEndsAtOnceAndShowsNothing) {
  // A nonzero previous instance means that a copy is already running; the module's own handle
  // serves as one here.
  EXPECT_EQ(Run(hMainInstance, "/s"), 0);
  EXPECT_EQ(hMainWindow, 0);
  EXPECT_TRUE(boxes().empty());
  // The name and the help message are set up even on this early way out, so the entry does that
  // work without needing a saver window.
  EXPECT_STREQ(szAppName, "ScreenSaver.Quarle");
  EXPECT_NE(MyHelpMessage, 0);
  EXPECT_EQ(platform::LiveHookCount(), 0u);  // the help filter is gone again
  EXPECT_EQ(platform::LiveProcInstanceCount(), 0u);
}

// A module without the configuration dialog's procedure among its exports: no procedure
// instance can be made, so no dialog opens and the code is 0.
TEST_F(WinMainTest, ConfigurationWithoutItsDialogProcedureEndsWithZero) {
  // Only the name is filled in; the export list stays empty, so the dialog procedure cannot be
  // found.
  platform::ModuleImage bare{};
  bare.module_name = "BARE";
  const HINSTANCE hBare = platform::LoadModuleImage(bare);
  // Both ways of opening must clean up after the failure: no window and no procedure instance may
  // remain.
  for (const BOOL bOwned : {TRUE, FALSE}) {
    EXPECT_EQ(DoConfigureDialog(hBare, bOwned), FALSE);
    EXPECT_EQ(platform::LiveWindowCount(), 0u);
    EXPECT_EQ(platform::LiveProcInstanceCount(), 0u);
  }
}

// Plain windows stand in for a dialog and its controls, and the filter is hooked directly, without
// the program's entry. CallMsgFilter then passes it a message as a dialog's or menu's own loop
// would.
class HelpFilterTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    testing_support::ResetProgramData();
    // The filter posts this number, so it has to be registered before a key is tried. At 0, the
    // range in HelpPostedTo would match every message instead of one.
    MyHelpMessage = static_cast<WORD>(RegisterWindowMessage("ScreenSaver.Quarle"));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hMainInstance;
    wc.lpszClassName = "HelpFilterTest";
    ASSERT_TRUE(RegisterClass(&wc));
    hDlg = CreateWindow("HelpFilterTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0, hMainInstance, nullptr);
    hGroup = CreateWindow("HelpFilterTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 150, 80, hDlg, 0, hMainInstance, nullptr);
    // The edit window sits two levels below hDlg. Going up a single parent would find hGroup, so
    // the test tells that apart from reaching the dialog.
    hEdit = CreateWindow("HelpFilterTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, hGroup, 0, hMainInstance, nullptr);
    fpMessageFilter = reinterpret_cast<FARPROC>(HelpMessageFilterHookFunction);
    // SetWindowsHook returns the filter installed before. fpMessageFilter is kept because the
    // unhook call must name the same function.
    _fnNextMsgFilterHookFunc = SetWindowsHook(WH_MSGFILTER, fpMessageFilter);
    testing_support::DropQueuedMessages();
  }

  void TearDown() override {
    UnhookWindowsHook(WH_MSGFILTER, fpMessageFilter);
    // Destroying the dialog takes hGroup and hEdit with it, which frees the class for
    // UnregisterClass.
    DestroyWindow(hDlg);
    testing_support::DropQueuedMessages();
    UnregisterClass("HelpFilterTest", hMainInstance);
    PlatformTest::TearDown();
  }

  // Where the help message went, or 0.
  static HWND HelpPostedTo() {
    // The message is removed, so a second call reports only what was posted since the first.
    MSG msg;
    return PeekMessage(&msg, 0, MyHelpMessage, MyHelpMessage, PM_REMOVE) ? msg.hwnd : HWND{0};
  }

  static MSG Key(HWND hWnd, WPARAM key) { return MSG{hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}}; }

  HWND hDlg = 0, hGroup = 0, hEdit = 0;
};

TEST_F(HelpFilterTest, F1InADialogControlGoesToTheDialogAsTheHelpMessage) {
  MSG msg = Key(hEdit, VK_F1);
  EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));  // consumed: the control never sees it
  EXPECT_EQ(HelpPostedTo(), hDlg);

  msg = Key(hDlg, VK_F1);
  EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
  EXPECT_EQ(HelpPostedTo(), hDlg);
}

TEST_F(HelpFilterTest, OtherKeysAndOtherLoopsAreLeftAlone) {
  // Each attempt changes one condition: the key, then the loop, then the message. Nothing is taken
  // from the queue in between, so the single check at the end covers all three.
  MSG msg = Key(hEdit, VK_F1 + 1);
  EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
  msg = Key(hEdit, VK_F1);
  EXPECT_FALSE(CallMsgFilter(&msg, MSGF_MENU));
  msg = MSG{hEdit, WM_KEYUP, VK_F1, 0, 0, {0, 0}};
  EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
  EXPECT_EQ(HelpPostedTo(), 0);
}

TEST_F(HelpFilterTest, F1WithoutAWindowIsConsumedAndPostsNothing) {
  MSG msg = Key(0, VK_F1);
  EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
  EXPECT_EQ(HelpPostedTo(), 0);
  MSG quit;
  // Without a window or a message range this sees anything queued, so it also rules out messages
  // other than the help message.
  EXPECT_FALSE(PeekMessage(&quit, 0, 0, 0, PM_NOREMOVE));
}

}  // namespace
