// A protected saver on a real X screen, under the window managers that users run and on a
// bare server: only its password ends it. Closes from the window manager or another
// program and Alt+F4 ask for the password, the keyboard is the saver's while it shows, a
// signal ends it with 128 + its number, and a password in letters that Windows-1252 lacks
// is refused where it is set.
#include <gtest/gtest.h>
#include <signal.h>

#include <X11/Xlib.h>

#include <cstring>
#include <fstream>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's other tests
// A race between the saver's start and the window manager's bindings shows only now and
// then: each test starts the saver several times.
constexpr int kStarts = 3;
const char kPromptOpened[] = "\"ev\": \"dialog\", \"id\": 2001";
const char kPasswordTaken[] = "\"ev\": \"enddialog\", \"id\": 2001, \"result\": 1}";
// "w@$4@y" is the stored form of "quarle".
const char kProtected[] = "Sound=0\r\nPWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=w@$4@y\r\n";

Clock::time_point Deadline() { return Clock::now() + kDeadline; }

// Another client takes the keyboard for a moment: it cannot while the saver holds it.
bool KeyboardHeldByAnother(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  const int result =
      XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  return result == AlreadyGrabbed;
}

struct Place {
  std::string window_manager;
  int width;
  int height;
};

class ProtectedSaverTest : public XScreenTestWithParam<Place> {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-protected");
    std::ofstream(windir() / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    ASSERT_NO_FATAL_FAILURE(StartXvfb(GetParam().width, GetParam().height, GetParam().window_manager));
    ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
  }

  bool managed() const { return GetParam().window_manager != "none"; }
  void WriteSettings(const std::string& rest) const {
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\n"
        << rest;
  }

  ChildProcess& StartQuarle(const std::string& tail) {
    EnvironmentChanges environment = ServerEnvironment();
    environment["LC_ALL"] = "C.UTF-8";
    environment["XMODIFIERS"] = std::nullopt;
    return StartRun(QUARLE_PATH,
                    {"--windir", windir().string(), "--scale", "1", "--trace", next_run_file(".jsonl").string(), tail},
                    environment);
  }

  // The saver covers the screen with its picture (or its prompt, where the window manager's
  // placing of the window has moved the pointer) and holds the keyboard.
  ::testing::AssertionResult WaitForSaver(ChildProcess& saver) {
    const Box screen{0, 0, GetParam().width, GetParam().height};
    bool shown = false;
    bool held = false;
    WaitFor(Deadline(), [&] {
      shown = SaverPicture(client_->capture(), screen).has_value() ||
              trace_of(last_run()).find(kPromptOpened) != std::string::npos;
      held = KeyboardHeldByAnother(display());
      return (shown && held) || !saver.running();
    });
    if (shown && held && saver.running()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (saver.running() ? "" : "ended; ") << (shown ? "" : "no picture; ")
                                         << (held ? "" : "the keyboard not held; ") << err_of(last_run());
  }

  // The trace line of the run that says so has come.
  bool WaitForTrace(ChildProcess& run, const std::string& text) {
    return WaitFor(Deadline(),
                   [&] { return trace_of(last_run()).find(text) != std::string::npos || !run.running(); }) &&
           run.running();
  }

  // The program's windows once there are `count` of them and the last has the keyboard.
  std::vector<ClientWindow> WaitForWindows(ChildProcess& run, std::size_t count) {
    std::vector<ClientWindow> windows;
    WaitFor(Deadline(), [&] {
      windows = desktop_->windows_of(run.pid());
      return (windows.size() == count && desktop_->focus() == windows.back().id) || !run.running();
    });
    return windows.size() == count ? windows : std::vector<ClientWindow>{};
  }
};

// The closes of another client and of the window manager, and Alt+F4 twice, open the prompt
// (or meet it open) and end nothing; the right password typed after them ends the saver.
TEST_P(ProtectedSaverTest, ClosesAndAltF4LeaveItRunningUntilThePassword) {
  WriteSettings(kProtected);
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    client_->move_pointer_to(GetParam().width / 2, GetParam().height / 2);
    ChildProcess& saver = StartQuarle("/s");
    ASSERT_TRUE(WaitForSaver(saver));
    const std::vector<ClientWindow> windows = desktop_->windows_of(saver.pid());
    ASSERT_EQ(windows.size(), 1u);
    for (int i = 0; i < 3; ++i) client_->close_window(windows[0].id);  // WM_DELETE_WINDOW
    if (managed()) desktop_->close_by_window_manager(windows[0].id);
    ASSERT_TRUE(WaitForTrace(saver, kPromptOpened)) << "a close ended the protected saver";
    for (int i = 0; i < 2; ++i) client_->press_keys({"Alt_L", "F4"});
    for (int i = 0; i < 3; ++i) client_->close_window(windows[0].id);
    ASSERT_TRUE(saver.running()) << "Alt+F4 or a close ended the protected saver";
    for (const char* key : {"q", "u", "a", "r", "l", "e", "Return"}) client_->press_key(key);
    EXPECT_EQ(saver.wait_until(Deadline()), 0) << err_of(last_run());
    const std::string trace = trace_of(last_run());
    EXPECT_NE(trace.find(kPasswordTaken), std::string::npos) << "ended otherwise than by the password: " << trace;
  }
}

// Another client holds the keyboard when the saver starts (a window manager amid a key
// binding, say): the saver takes it as soon as that client lets it go.
TEST_P(ProtectedSaverTest, TheKeyboardIsTakenOnceAnotherClientLetsItGo) {
  WriteSettings(kProtected);
  Display* other = XOpenDisplay(display().c_str());
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  XSync(other, False);
  client_->move_pointer_to(GetParam().width / 2, GetParam().height / 2);
  ChildProcess& saver = StartQuarle("/s");
  const Box screen{0, 0, GetParam().width, GetParam().height};
  const bool shown = WaitFor(Deadline(), [&] {
    return SaverPicture(client_->capture(), screen) || trace_of(last_run()).find(kPromptOpened) != std::string::npos ||
           !saver.running();
  });
  XUngrabKeyboard(other, CurrentTime);
  XCloseDisplay(other);
  ASSERT_TRUE(shown && saver.running()) << err_of(last_run());
  EXPECT_TRUE(WaitForSaver(saver));
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Deadline()), 143);
}

// SIGTERM and SIGINT end it with 143 and 130 (never the 0 of the right password), with or
// without the prompt up, and the trace says so.
TEST_P(ProtectedSaverTest, AnEndSignalEndsItWithItsNumber) {
  WriteSettings(kProtected);
  const struct {
    int signal_number;
    bool prompt_up;
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal_number)) + (c.prompt_up ? ", prompt up" : ""));
    client_->move_pointer_to(GetParam().width / 2, GetParam().height / 2);
    ChildProcess& saver = StartQuarle("/s");
    ASSERT_TRUE(WaitForSaver(saver));
    if (c.prompt_up) {
      client_->press_key("space");
      ASSERT_TRUE(WaitForTrace(saver, kPromptOpened));
    }
    saver.send(c.signal_number);
    const int status = 128 + c.signal_number;
    EXPECT_EQ(saver.wait_until(Deadline()), status);
    EXPECT_NE(trace_of(last_run()).find("\"ev\": \"exit\", \"code\": " + std::to_string(status) + "}"),
              std::string::npos)
        << trace_of(last_run());
    EXPECT_FALSE(KeyboardHeldByAnother(display())) << "the keyboard went back with the saver";
  }
}

// "пароль" typed on the keyboard into both new fields: the change dialog refuses it with its
// box, and nothing is stored that six question marks (or six other such letters) would match.
TEST_P(ProtectedSaverTest, ACyrillicPasswordIsRefusedWhereItIsSet) {
  WriteSettings("Sound=0\r\nPWProtected=1\r\n");
  const std::vector<std::string> kRussian = {"Cyrillic_pe", "Cyrillic_a",  "Cyrillic_er",
                                             "Cyrillic_o",  "Cyrillic_el", "Cyrillic_softsign"};
  client_->move_pointer_to(5, 5);
  ChildProcess& dialog = StartQuarle("/c");
  ASSERT_EQ(WaitForWindows(dialog, 1).size(), 1u) << "no configuration dialog; " << err_of(last_run());
  client_->press_keys({"Alt_L", "k"});  // &Kennwort einstellen...
  ASSERT_TRUE(WaitForTrace(dialog, "\"ev\": \"dialog\", \"id\": 2000"));
  ASSERT_EQ(WaitForWindows(dialog, 2).size(), 2u) << "the change dialog has no keyboard";
  for (const std::string& letter : kRussian) client_->press_keys({letter});
  client_->press_key("Tab");
  for (const std::string& letter : kRussian) client_->press_keys({letter});
  client_->press_key("Return");
  ASSERT_TRUE(WaitForTrace(dialog, "\"ev\": \"box\"")) << "no box refused the password";
  const std::string trace = trace_of(last_run());
  EXPECT_NE(trace.find("Das Kennwort enth\xC3\xA4lt Zeichen, die nicht gespeichert werden k\xC3\xB6nnen."),
            std::string::npos)
      << trace;
  EXPECT_EQ(trace.find("\"key\": \"Password\""), std::string::npos) << "a password was written: " << trace;
  ASSERT_EQ(WaitForWindows(dialog, 3).size(), 3u) << "the box has no keyboard";
  client_->press_key("Return");  // the box
  ASSERT_EQ(WaitForWindows(dialog, 2).size(), 2u);
  client_->press_key("Escape");  // the change dialog
  ASSERT_EQ(WaitForWindows(dialog, 1).size(), 1u);
  client_->press_key("Escape");  // the configuration dialog
  EXPECT_EQ(dialog.wait_until(Deadline()), 1);
  EXPECT_EQ(ReadText(windir() / "control.ini").find("\nPassword="), std::string::npos);
}

std::vector<Place> Places() {
  std::vector<Place> places;
  for (const std::string& name : WindowManager::Names()) places.push_back({name, 800, 600});
  places.push_back({"none", 1280, 1024});
  return places;
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProtectedSaverTest, ::testing::ValuesIn(Places()),
                         [](const ::testing::TestParamInfo<Place>& info) {
                           return info.param.window_manager + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace screen_test
