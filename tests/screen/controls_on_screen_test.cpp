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
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The caption colour that WaitForProbeWindow looks for in the captured screen.
constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests

class ControlsOnScreenTest : public XScreenTest {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-controls-screen");
    ASSERT_NO_FATAL_FAILURE(StartXvfb(kScreenWidth, kScreenHeight));
  }

  ChildProcess& StartProbe() {
    return StartRun(CONTROLS_PROBE_PATH,
                    {"--windir", windir().string(), "--desktop", "--screen",
                     std::to_string(probe::kWidth) + "x" + std::to_string(probe::kHeight)},
                    ServerEnvironment());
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
      return found.has_value() || !runs_.back()->running();
    });
    return found;
  }

  // Moves the pointer to a point of the probe's client area and waits for the cursor to
  // become `expected`.
  bool CursorBecomes(std::pair<int, int> window, int client_x, int client_y, const CursorImage& expected) {
    // Client coordinates start 1 pixel right of the frame's corner and 21 below it. The edit's
    // centre (100, 52) therefore lies at (101, 73) from the corner.
    client_->move_pointer_to(window.first + 1 + client_x, window.second + probe::kCaptionBottom + client_y);
    // The server changes the cursor some time after the pointer has moved, so the image is polled
    // rather than read once.
    return WaitFor(Clock::now() + kDeadline, [&] { return client_->cursor_image() == expected; });
  }
};

TEST_F(ControlsOnScreenTest, TheCursorIsAnIBeamOverAnEditAndAnArrowOverAButtonAndTheCaption) {
  const CursorImage ibeam = client_->font_cursor_image(XC_xterm);
  const CursorImage arrow = client_->font_cursor_image(XC_left_ptr);
  ASSERT_NE(ibeam, arrow);
  ChildProcess& probe = StartProbe();
  const std::optional<std::pair<int, int>> window = WaitForProbeWindow();
  ASSERT_TRUE(window) << "the probe's window never showed: " << err_of(0);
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
  EXPECT_EQ(probe.wait_until(Clock::now() + kDeadline), 128 + SIGTERM) << err_of(0);
}

}  // namespace
}  // namespace screen_test
