// The configuration dialog and the file picker on a user's desktop, under the window managers
// that users run and on a bare X server: each is an X window of its own, of its own size,
// with the caption that the program draws and no title bar of the window manager's; the file
// picker stays above the dialog, keys go where the program's activation is, a drag on the
// caption moves a window, and the window manager's close asks that window to close.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/scratch_folder.h"
#include "tests/screen/window_manager.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_desktop.h"
#include "tests/screen/xvfb_server.h"

namespace screen_test {
namespace {

constexpr int kServerWidth = 1024;
constexpr int kServerHeight = 768;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests
const char kDialogTitle[] = "Lumidor: Quarle";

Clock::time_point Deadline() { return Clock::now() + kDeadline; }

class OwnWindowsTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    scratch_ = FreshScratchFolder("quarle-own-windows");
    std::filesystem::create_directories(scratch_ / "windows");
    std::filesystem::create_directories(scratch_ / "runtime");
    ::chmod((scratch_ / "runtime").c_str(), 0700);
    server_ = std::make_unique<XvfbServer>(kServerWidth, kServerHeight, scratch_ / "xvfb.log");
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start: " << ReadText(scratch_ / "xvfb.log");
    window_manager_ = std::make_unique<WindowManager>(GetParam(), server_->display(), scratch_);
    ASSERT_TRUE(window_manager_->ready()) << GetParam() << " did not start: " << window_manager_->log();
    client_ = std::make_unique<XClient>(server_->display());
    desktop_ = std::make_unique<XDesktop>(server_->display());
    ASSERT_TRUE(client_->connected() && desktop_->connected());
    client_->move_pointer_to(5, 5);
  }

  void TearDown() override {
    quarle_.reset();
    desktop_.reset();
    client_.reset();
    window_manager_.reset();
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(scratch_);
  }

  bool has_window_manager() const { return GetParam() != "none"; }
  std::filesystem::path settings() const { return scratch_ / "windows" / "control.ini"; }
  std::string err() const { return ReadText(scratch_ / "quarle.err"); }

  void StartConfiguration() {
    const EnvironmentChanges environment{{"DISPLAY", server_->display()},
                                         {"WAYLAND_DISPLAY", std::nullopt},
                                         {"SDL_VIDEODRIVER", std::nullopt},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"LC_ALL", "C.UTF-8"},
                                         {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" LEAK_SUPPRESSIONS},
                                         {"XDG_RUNTIME_DIR", (scratch_ / "runtime").string()}};
    quarle_ = std::make_unique<ChildProcess>(
        QUARLE_PATH, std::vector<std::string>{"--windir", (scratch_ / "windows").string(), "--scale", "1", "/c"},
        environment, scratch_ / "quarle.out", scratch_ / "quarle.err");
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

  bool Focused(const ClientWindow& window) { return desktop_->focus() == window.id; }

  bool ShowsActiveCaption(const ClientWindow& window) {
    const ScreenImage screen = client_->capture();
    return window.x >= 0 && window.y >= 0 && window.x + window.width <= screen.width &&
           screen.at(window.x + window.width / 2, window.y + 10) == kActiveCaption;
  }

  pid_t pid() const { return quarle_->pid(); }

  // The window's own frame and nothing around it, centred on the screen.
  static void ExpectAloneAndCentred(const ClientWindow& window) {
    EXPECT_EQ(window.frame_width, window.width) << window.title << ": no frame of the window manager's";
    EXPECT_EQ(window.frame_height, window.height) << window.title;
    EXPECT_NEAR(window.x, (kServerWidth - window.width) / 2, 1) << window.title;
    EXPECT_NEAR(window.y, (kServerHeight - window.height) / 2, 1) << window.title;
  }

  std::filesystem::path scratch_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<WindowManager> window_manager_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<XDesktop> desktop_;
  std::unique_ptr<ChildProcess> quarle_;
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

  client_->press_key("Escape");
  const std::vector<ClientWindow> back = WaitForWindows(1);
  ASSERT_EQ(back.size(), 1u) << "the picker closed and the dialog has the keyboard again: " << err();
  EXPECT_EQ(back[0].id, dialog.id);
  client_->press_key("Return");
  EXPECT_EQ(quarle_->wait_until(Deadline()), 1) << err();
  EXPECT_NE(ReadText(settings()).find("Speed=50"), std::string::npos) << "Return stores the settings";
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

  // Abbrechen, where the dialog's template puts it (125, 83, 67 x 16 of 207 x 192 units).
  const int cancel_x = after.x + 4 + (125 + 33) * (after.width - 8) / 207;
  const int cancel_y = after.y + 24 + (83 + 8) * (after.height - 28) / 192;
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

INSTANTIATE_TEST_SUITE_P(WindowManagers, OwnWindowsTest, ::testing::ValuesIn(WindowManager::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace screen_test
