// A platform program on a real X screen (an Xvfb of the test's own) through the SDL host:
// the cursor the X server shows over its controls and its frame.
#include <X11/cursorfont.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "tests/screen/child_process.h"
#include "tests/screen/controls_probe.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/scratch_folder.h"
#include "tests/screen/x_client.h"
#include "tests/screen/xvfb_server.h"

namespace screen_test {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests

class ControlsOnScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = FreshScratchFolder("quarle-controls-screen");
    std::filesystem::create_directories(scratch_ / "windows");
    std::filesystem::create_directories(scratch_ / "runtime");
    server_ = std::make_unique<XvfbServer>(kScreenWidth, kScreenHeight, scratch_ / "xvfb.log");
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start: " << ReadText(scratch_ / "xvfb.log");
    client_ = std::make_unique<XClient>(server_->display());
    ASSERT_TRUE(client_->connected());
  }
  void TearDown() override {
    probe_.reset();
    client_.reset();
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(scratch_);
  }

  ChildProcess& StartProbe() {
    const EnvironmentChanges environment{{"DISPLAY", server_->display()},
                                         {"WAYLAND_DISPLAY", std::nullopt},
                                         {"SDL_VIDEODRIVER", std::nullopt},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" LEAK_SUPPRESSIONS},
                                         {"XDG_RUNTIME_DIR", (scratch_ / "runtime").string()}};
    probe_ = std::make_unique<ChildProcess>(
        CONTROLS_PROBE_PATH,
        std::vector<std::string>{"--windir", (scratch_ / "windows").string(), "--desktop", "--screen",
                                 std::to_string(probe::kWidth) + "x" + std::to_string(probe::kHeight)},
        environment, scratch_ / "probe.out", scratch_ / "probe.err");
    return *probe_;
  }

  // The probe's window on the X screen, once its caption shows: the top left of its frame.
  std::optional<std::pair<int, int>> WaitForProbeWindow() {
    std::optional<std::pair<int, int>> found;
    WaitFor(Clock::now() + kDeadline, [&] {
      const ScreenImage screen = client_->capture();
      for (int y = 0; y < screen.height && !found; ++y)
        for (int x = 0; x < screen.width && !found; ++x)
          if (screen.at(x, y) == 0x000000 && x + 60 < screen.width && y + 10 < screen.height &&
              screen.at(x + 60, y + 10) == kActiveCaption)
            found = std::pair{x, y};
      return found.has_value() || !probe_->running();
    });
    return found;
  }

  // Moves the pointer to a point of the probe's client area and waits for the cursor to
  // become `expected`.
  bool CursorBecomes(std::pair<int, int> window, int client_x, int client_y, const CursorImage& expected) {
    client_->move_pointer_to(window.first + 1 + client_x, window.second + probe::kCaptionBottom + client_y);
    return WaitFor(Clock::now() + kDeadline, [&] { return client_->cursor_image() == expected; });
  }

  std::filesystem::path scratch_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<ChildProcess> probe_;
};

TEST_F(ControlsOnScreenTest, TheCursorIsAnIBeamOverAnEditAndAnArrowOverAButtonAndTheCaption) {
  const CursorImage ibeam = client_->font_cursor_image(XC_xterm);
  const CursorImage arrow = client_->font_cursor_image(XC_left_ptr);
  ASSERT_NE(ibeam, arrow);
  ChildProcess& probe = StartProbe();
  const std::optional<std::pair<int, int>> window = WaitForProbeWindow();
  ASSERT_TRUE(window) << "the probe's window never showed: " << ReadText(scratch_ / "probe.err");
  const auto centre = [](const probe::Area& area) {
    return std::pair{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  };
  EXPECT_TRUE(CursorBecomes(*window, centre(probe::kEdit).first, centre(probe::kEdit).second, ibeam))
      << "over the edit";
  EXPECT_TRUE(CursorBecomes(*window, centre(probe::kButton).first, centre(probe::kButton).second, arrow))
      << "over the button";
  EXPECT_TRUE(CursorBecomes(*window, centre(probe::kEdit).first, centre(probe::kEdit).second, ibeam));
  EXPECT_TRUE(CursorBecomes(*window, 60, -10, arrow)) << "over the caption";
  ASSERT_TRUE(probe.running());
  probe.send(SIGTERM);
  EXPECT_EQ(probe.wait_until(Clock::now() + kDeadline), 128 + SIGTERM) << ReadText(scratch_ / "probe.err");
}

}  // namespace
}  // namespace screen_test
