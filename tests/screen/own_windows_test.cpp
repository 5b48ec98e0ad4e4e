// The configuration dialog and the file picker on a user's desktop, under the window managers
// that users run and on a bare X server: each is an X window of its own, of its own size,
// with the caption that the program draws and no title bar of the window manager's; the file
// picker stays above the dialog, keys go where the program's activation is, a drag on the
// caption moves a window, and the window manager's close asks that window to close.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {
namespace {

constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests
const char kDialogTitle[] = "Lumidor: Quarle";

Clock::time_point Deadline() { return Clock::now() + kDeadline; }

class OwnWindowsTest : public XScreenTestWithParam<std::string> {
 protected:
  // The X server's screen, and the density its desktop claims (Xft.dpi), for the fixtures
  // that derive from this one.
  int server_width_ = 1024;
  int server_height_ = 768;
  int dpi_ = 96;

  void SetUp() override {
    MakeScratchFolder("quarle-own-windows");
    ASSERT_NO_FATAL_FAILURE(StartXvfb(server_width_, server_height_, GetParam()));
    ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
    client_->move_pointer_to(5, 5);
    client_->set_resources("Xft.dpi:\t" + std::to_string(dpi_) + "\n");
  }

  bool has_window_manager() const { return GetParam() != "none"; }
  std::filesystem::path settings() const { return windir() / "control.ini"; }
  // What quarle wrote on its standard error, and its exit status once it has ended.
  std::string err() const {
    const std::string text = err_of(0);
    if (quarle_ == nullptr || !quarle_->status()) return text;
    return "quarle ended with status " + std::to_string(*quarle_->status()) + ": " + text;
  }

  void StartConfiguration() {
    EnvironmentChanges environment = ServerEnvironment();
    environment["LC_ALL"] = "C.UTF-8";
    quarle_ = &StartRun(QUARLE_PATH, {"--windir", windir().string(), "/c"}, environment);
  }

  // The program's windows once there are `count` of them, the last one with the keyboard
  // and its caption drawn in the active colour; nothing if that never comes.
  std::vector<ClientWindow> WaitForWindows(std::size_t count) {
    std::vector<ClientWindow> windows;
    const bool came = WaitFor(Deadline(), [&] {
      windows = desktop_->windows_of(pid());
      return (windows.size() == count && Focused(windows.back()) && ShowsActiveCaption(windows.back())) ||
             !quarle_->running();
    });
    if (!came || !quarle_->running()) return {};
    return windows;
  }

  // The window has the keyboard, and a window manager has taken note: until it has, it may
  // keep a click on the window for itself.
  bool Focused(const ClientWindow& window) {
    return desktop_->focus() == window.id && (!has_window_manager() || desktop_->active_window() == window.id);
  }

  bool ShowsActiveCaption(const ClientWindow& window) {
    const ScreenImage screen = client_->capture();
    return window.x >= 0 && window.y >= 0 && window.x + window.width <= screen.width &&
           screen.at(window.x + window.width - 16, window.y + 10) == kActiveCaption;  // beside the title
  }

  pid_t pid() const { return quarle_->pid(); }

  // The window shows its rectangle of the screen, as the headless host draws the same
  // dialog on a screen of the X server's size: the same place, every pixel but the caret's.
  void ExpectShowsWhatTheScreenHolds(const ClientWindow& window, const ScreenImage& shown) {
    const std::filesystem::path snapshot = scratch_ / "headless.bmp";
    ChildProcess headless(
        QUARLE_PATH,
        {"--headless", "--screen", std::to_string(server_width_) + "x" + std::to_string(server_height_), "--windir",
         windir().string(), "--snapshot", "100:" + snapshot.string(), "--until", "200", "/c"},
        {{"LC_ALL", "C.UTF-8"}}, scratch_ / "headless.out", scratch_ / "headless.err");
    ASSERT_EQ(headless.wait_until(Deadline()), 124) << ReadText(scratch_ / "headless.err");
    const ScreenImage drawn = ReadSnapshot(snapshot);
    ASSERT_EQ(drawn.width, server_width_);
    std::size_t differing = 0;
    for (int y = 0; y < window.height; ++y)
      for (int x = 0; x < window.width; ++x)
        differing += shown.at(window.x + x, window.y + y) != drawn.at(window.x + x, window.y + y);
    EXPECT_LT(differing, 60u) << "of " << window.width * window.height << " pixels";
  }

  // The window's own frame and nothing around it, centred on the screen.
  void ExpectAloneAndCentred(const ClientWindow& window) const {
    EXPECT_EQ(window.frame_width, window.width) << window.title << ": no frame of the window manager's";
    EXPECT_EQ(window.frame_height, window.height) << window.title;
    EXPECT_NEAR(window.x, (server_width_ - window.width) / 2, 2) << window.title;
    EXPECT_NEAR(window.y, (server_height_ - window.height) / 2, 2) << window.title;
  }

  ChildProcess* quarle_ = nullptr;  // the configuration, once started
};

TEST_P(OwnWindowsTest, TheDialogIsOneWindowOfItsSizeWithItsOwnCaptionAndEscapeCancelsIt) {
  StartConfiguration();
  const std::vector<ClientWindow> windows = WaitForWindows(1);
  ASSERT_EQ(windows.size(), 1u) << err();
  const ClientWindow& dialog = windows[0];
  EXPECT_EQ(dialog.title, kDialogTitle);
  EXPECT_GT(dialog.width, 300);
  EXPECT_GT(dialog.height, 300);
  ExpectAloneAndCentred(dialog);
  EXPECT_EQ(dialog.transient_for, 0u);
  EXPECT_FALSE(dialog.skip_taskbar) << "the dialog is listed in a task bar";
  const ScreenImage screen = client_->capture();
  EXPECT_EQ(screen.at(dialog.x, dialog.y), 0u) << "the black outline of the dialog's own frame";
  EXPECT_EQ(screen.at(dialog.x + dialog.width - 1, dialog.y + dialog.height - 1), 0u);
  ExpectShowsWhatTheScreenHolds(dialog, screen);

  client_->press_key("Escape");
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
  EXPECT_FALSE(std::filesystem::exists(settings())) << "Escape writes nothing";
}

TEST_P(OwnWindowsTest, TheFilePickerOpensInAWindowOfItsOwnAboveTheDialogAndReturnStores) {
  StartConfiguration();
  const std::vector<ClientWindow> one = WaitForWindows(1);
  ASSERT_EQ(one.size(), 1u) << err();
  client_->press_keys({"Alt_L", "i"});  // B&ildauswahl...
  const std::vector<ClientWindow> two = WaitForWindows(2);
  ASSERT_EQ(two.size(), 2u) << err();
  const ClientWindow& dialog = two[0];
  const ClientWindow& picker = two[1];
  EXPECT_EQ(dialog.id, one[0].id) << "the dialog lies below, the picker above it";
  ExpectAloneAndCentred(picker);
  EXPECT_EQ(picker.transient_for, dialog.id) << "it stays above the dialog that owns it";
  EXPECT_TRUE(picker.skip_taskbar) << "and is not listed apart in a task bar";

  // A click on the dialog, which waits for the picker, gives the keyboard back to the picker.
  client_->focus_window(dialog.id);
  desktop_->click(dialog.x + 20, dialog.y + dialog.height - 20);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return Focused(picker) && ShowsActiveCaption(picker); }))
      << "the keyboard at " << desktop_->focus() << ", not at the picker " << picker.id;
  const std::vector<ClientWindow> still = desktop_->windows_of(pid());
  ASSERT_EQ(still.size(), 2u);
  EXPECT_EQ(still[1].id, picker.id) << "the picker stays above the dialog";

  client_->press_key("Escape");
  const std::vector<ClientWindow> back = WaitForWindows(1);
  ASSERT_EQ(back.size(), 1u) << "the picker closed and the dialog has the keyboard again: " << err();
  EXPECT_EQ(back[0].id, dialog.id);
  client_->press_key("Return");
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
  EXPECT_NE(ReadText(settings()).find("Speed=50"), std::string::npos) << "Return stores the settings";
}

// Where the dialog's template puts a point given in its units (207 x 192): the dialog's client
// area starts inside its frame (4 pixels) and caption (20 pixels), each `scale` times.
std::pair<int, int> TemplatePoint(const ClientWindow& dialog, int x, int y, int scale = 1) {
  return {dialog.x + 4 * scale + x * (dialog.width - 8 * scale) / 207,
          dialog.y + 24 * scale + y * (dialog.height - 28 * scale) / 192};
}

TEST_P(OwnWindowsTest, TheHelpNoticeAndThePasswordDialogOpenEachInAWindowAboveTheDialog) {
  StartConfiguration();
  const std::vector<ClientWindow> one = WaitForWindows(1);
  ASSERT_EQ(one.size(), 1u) << err();
  struct Opener {
    std::vector<std::vector<std::string>> keys;
    std::string title;
    std::string closer;
    bool centred;  // a message box; the password dialog lies where its template puts it
  };
  const std::vector<Opener> openers{
      {{{"F1"}}, "Quarle", "Return", true},
      {{{"Alt_L", "w"}, {"Alt_L", "k"}}, "\xC3\x84nderung des Kennwortes", "Escape", false},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.title);
    for (const std::vector<std::string>& keys : opener.keys) client_->press_keys(keys);
    const std::vector<ClientWindow> two = WaitForWindows(2);
    ASSERT_EQ(two.size(), 2u) << err();
    const ClientWindow& opened = two[1];
    EXPECT_EQ(opened.title, opener.title);
    if (opener.centred) {
      ExpectAloneAndCentred(opened);
    } else {
      EXPECT_EQ(opened.frame_width, opened.width) << "no frame of the window manager's";
      const auto [x, y] = TemplatePoint(one[0], 93, 55);  // relative to the dialog that owns it
      EXPECT_NEAR(opened.x, x, 2);
      EXPECT_NEAR(opened.y, y, 2);
    }
    EXPECT_EQ(opened.transient_for, two[0].id);
    EXPECT_TRUE(opened.skip_taskbar);
    client_->press_key(opener.closer);
    ASSERT_EQ(WaitForWindows(1).size(), 1u) << err();
  }
  client_->press_key("Escape");
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
}

TEST_P(OwnWindowsTest, TheSystemMenuIsAPopUpWhereTheProgramPutsItAndTheDialogKeepsTheKeyboard) {
  StartConfiguration();
  const std::vector<ClientWindow> one = WaitForWindows(1);
  ASSERT_EQ(one.size(), 1u) << err();
  desktop_->click(one[0].x + 10, one[0].y + 10);  // its box (Alt+Space is many window managers' own)
  std::vector<ClientWindow> two;
  ASSERT_TRUE(WaitFor(Deadline(), [&] { return (two = desktop_->windows_of(pid())).size() == 2; })) << err();
  const ClientWindow& menu = two[1];
  EXPECT_TRUE(menu.override_redirect) << "placed by the program alone, over everything";
  EXPECT_EQ(menu.frame_width, menu.width);
  EXPECT_NEAR(menu.x, one[0].x, 8) << "below the system-menu box";
  EXPECT_NEAR(menu.y, one[0].y + 24, 8);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return Focused(one[0]); })) << "the keyboard stays with the dialog";
  client_->press_key("Escape");
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return desktop_->windows_of(pid()).size() == 1; }));
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return Focused(one[0]); }))
      << "the keyboard at " << desktop_->focus() << " once the menu closed, not at the dialog " << one[0].id;
  client_->press_key("Escape");
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
}

TEST_P(OwnWindowsTest, ADragOnTheCaptionMovesTheWindowAndItsButtonsWithIt) {
  StartConfiguration();
  const std::vector<ClientWindow> windows = WaitForWindows(1);
  ASSERT_EQ(windows.size(), 1u) << err();
  const ClientWindow before = windows[0];
  constexpr int kRight = -150;
  constexpr int kDown = 90;
  const int grab_x = before.x + before.width / 2;
  const int grab_y = before.y + 10;
  desktop_->drag(grab_x, grab_y, grab_x + kRight, grab_y + kDown);
  ClientWindow after;
  const bool moved = WaitFor(Deadline(), [&] {
    const std::vector<ClientWindow> now = desktop_->windows_of(pid());
    if (now.size() == 1) after = now[0];
    return now.size() == 1 && after.x == before.x + kRight && after.y == before.y + kDown && ShowsActiveCaption(after);
  });
  ASSERT_TRUE(moved) << "at " << after.x << ", " << after.y << " instead of " << before.x + kRight << ", "
                     << before.y + kDown << ": " << err();
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.frame_width, after.width) << "still without a frame of the window manager's";

  const auto [cancel_x, cancel_y] = TemplatePoint(after, 125 + 33, 83 + 8);  // the middle of Abbrechen
  desktop_->click(cancel_x, cancel_y);
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << "the program's window moved too: " << err();
  EXPECT_FALSE(std::filesystem::exists(settings())) << "Abbrechen writes nothing";
}

TEST_P(OwnWindowsTest, TheWindowManagersCloseAsksThatWindowToClose) {
  StartConfiguration();
  ASSERT_EQ(WaitForWindows(1).size(), 1u) << err();
  client_->press_keys({"Alt_L", "i"});
  const std::vector<ClientWindow> two = WaitForWindows(2);
  ASSERT_EQ(two.size(), 2u) << err();
  const auto close = [&](const ClientWindow& window) {
    if (has_window_manager())
      desktop_->close_by_window_manager(window.id);
    else
      client_->close_window(window.id);  // what a window manager sends
  };
  close(two[1]);
  const std::vector<ClientWindow> one = WaitForWindows(1);
  ASSERT_EQ(one.size(), 1u) << "the picker closed, the dialog stays: " << err();
  EXPECT_EQ(one[0].id, two[0].id);
  close(one[0]);
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
  EXPECT_FALSE(std::filesystem::exists(settings())) << "closing the dialog cancels it";
}

// A desktop of 1920 x 1080 that claims twice the density: each pixel of the dialog is a
// block of 2 x 2, in a window twice the size, centred all the same; its caption still drags.
class OwnWindowsAtTwiceTheDensityTest : public OwnWindowsTest {
 protected:
  OwnWindowsAtTwiceTheDensityTest() {
    server_width_ = 1920;
    server_height_ = 1080;
    dpi_ = 192;
  }
};

TEST_P(OwnWindowsAtTwiceTheDensityTest, TheDialogShowsEachPixelAsABlockAndMovesByItsCaption) {
  StartConfiguration();
  const std::vector<ClientWindow> windows = WaitForWindows(1);
  ASSERT_EQ(windows.size(), 1u) << err();
  const ClientWindow& dialog = windows[0];
  EXPECT_EQ(dialog.width % 2, 0);
  EXPECT_GT(dialog.width, 600) << "the dialog's 370 pixels or so, twice";
  ExpectAloneAndCentred(dialog);
  const ScreenImage screen = client_->capture();
  std::size_t smoothed = 0;
  for (int y = 0; y < dialog.height; ++y)
    for (int x = 0; x < dialog.width; ++x)
      smoothed += screen.at(dialog.x + x, dialog.y + y) != screen.at(dialog.x + x - x % 2, dialog.y + y - y % 2);
  EXPECT_LT(smoothed, 40u) << "each pixel a block of 2 x 2 (beside the blinking caret)";

  const int grab_x = dialog.x + dialog.width / 2;
  const int grab_y = dialog.y + 20;
  desktop_->drag(grab_x, grab_y, grab_x + 300, grab_y - 200);
  ClientWindow after;
  EXPECT_TRUE(WaitFor(Deadline(),
                      [&] {
                        const std::vector<ClientWindow> now = desktop_->windows_of(pid());
                        if (now.size() == 1) after = now[0];
                        return now.size() == 1 && after.x == dialog.x + 300 && after.y == dialog.y - 200 &&
                               ShowsActiveCaption(after);
                      }))
      << "at " << after.x << ", " << after.y;
  const auto [cancel_x, cancel_y] = TemplatePoint(after, 125 + 33, 83 + 8, 2);
  desktop_->click(cancel_x, cancel_y);
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OwnWindowsAtTwiceTheDensityTest, ::testing::Values("openbox", "none"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Two monitors side by side (an Xorg on its dummy driver, which runs only as root): the
// dialog is centred on the first one, not across the gap between the two.
class OwnWindowsOnMonitorsTest : public XScreenTest {};

TEST_F(OwnWindowsOnMonitorsTest, TheDialogIsCentredOnTheFirstMonitor) {
  if (::geteuid() != 0) GTEST_SKIP() << "Xorg, which gives the test several monitors, runs only as root";
  MakeScratchFolder("quarle-own-windows-monitors");
  ASSERT_NO_FATAL_FAILURE(StartXorg({{1024, 768}, {1280, 1024}}));
  ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
  EnvironmentChanges environment = ServerEnvironment();
  environment["XDG_RUNTIME_DIR"] = std::nullopt;
  ChildProcess& quarle = StartRun(QUARLE_PATH, {"--windir", windir().string(), "--scale", "1", "/c"}, environment);
  std::vector<ClientWindow> windows;
  ASSERT_TRUE(WaitFor(Deadline(), [&] { return (windows = desktop_->windows_of(quarle.pid())).size() == 1; }))
      << err_of(0);
  const Box& first = xorg_->monitors().at(0);
  EXPECT_NEAR(windows[0].x, first.left + (first.right - first.left - windows[0].width) / 2, 2);
  EXPECT_NEAR(windows[0].y, first.top + (first.bottom - first.top - windows[0].height) / 2, 2);
  quarle.send(SIGTERM);
  quarle.wait_until(Deadline());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OwnWindowsTest, ::testing::ValuesIn(WindowManager::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace screen_test
