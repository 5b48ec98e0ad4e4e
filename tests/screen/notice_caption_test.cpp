// The saver's notice on a real X screen, under the window managers that users run and on a
// bare server: when another client takes the keyboard and gives it back, the notice's caption
// goes inactive and comes back active with the keyboard, before any key is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/screen/x_test_window.h"

namespace screen_test {
namespace {

constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests

Clock::time_point Deadline() { return Clock::now() + kDeadline; }

class NoticeCaptionTest : public XScreenTestWithParam<std::string> {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-notice-caption");
    std::ofstream(windir() / "control.ini", std::ios::binary) << "[ScreenSaver.Quarle]\r\nSound=0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartXvfb(640, 480, GetParam()));
    ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
    client_->move_pointer_to(5, 5);
  }
};

// The notice's caption bar while it is active: the smallest box around the active caption's
// colour, wide enough for a caption.
std::optional<Box> ActiveCaptionBox(const ScreenImage& screen) {
  Box box{screen.width, screen.height, 0, 0};
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (screen.at(x, y) == kActiveCaption)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  if (box.right - box.left < 100) return std::nullopt;
  return box;
}

TEST_P(NoticeCaptionTest, TheNoticesCaptionFollowsTheKeyboard) {
  ChildProcess& saver = StartRun(QUARLE_PATH, {"--windir", windir().string(), "/s"}, ServerEnvironment());
  std::optional<Box> box;
  std::vector<ClientWindow> windows;
  ASSERT_TRUE(WaitFor(Deadline(),
                      [&] {
                        windows = desktop_->windows_of(saver.pid());
                        box = ActiveCaptionBox(client_->capture());
                        return (windows.size() == 1 && box) || !saver.running();
                      }) &&
              saver.running())
      << "no notice appeared; " << err_of(0);
  // Right of the system-menu box, clear of the centred title.
  const auto caption = [&] { return client_->capture().at(box->left + 40, box->top + 8); };
  ASSERT_EQ(caption(), kActiveCaption) << "active at first";
  XTestWindow other(display(), Box{600, 440, 640, 480}, 0x00FF00);
  client_->focus_window(other.id());
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return caption() != kActiveCaption; }))
      << "the caption stays active while another client has the keyboard";
  client_->focus_window(windows.front().id);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return caption() == kActiveCaption; }))
      << "the keyboard came back, the caption did not";
  client_->press_key("Return");
  client_->press_key("space");
  EXPECT_EQ(saver.wait_until(Deadline()), 0) << "Return closed the notice and a key ended the saver";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, NoticeCaptionTest, ::testing::ValuesIn(WindowManager::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace screen_test
