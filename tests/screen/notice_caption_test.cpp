// The saver's notice on a real X screen, under the window managers that users run and on a
// bare server: when another client takes the keyboard and gives it back, the notice's caption
// goes inactive and comes back active with the keyboard, before any key is pressed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/scratch_folder.h"
#include "tests/screen/window_manager.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_desktop.h"
#include "tests/screen/x_test_window.h"
#include "tests/screen/xvfb_server.h"

namespace screen_test {
namespace {

constexpr uint32_t kActiveCaption = 0x000080;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests

Clock::time_point Deadline() { return Clock::now() + kDeadline; }

class NoticeCaptionTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    scratch_ = FreshScratchFolder("quarle-notice-caption");
    std::filesystem::create_directories(scratch_ / "windows");
    std::filesystem::create_directories(scratch_ / "runtime");
    ::chmod((scratch_ / "runtime").c_str(), 0700);
    std::ofstream(scratch_ / "windows" / "control.ini", std::ios::binary) << "[ScreenSaver.Quarle]\r\nSound=0\r\n";
    server_ = std::make_unique<XvfbServer>(640, 480, scratch_ / "xvfb.log");
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start: " << ReadText(scratch_ / "xvfb.log");
    window_manager_ = std::make_unique<WindowManager>(GetParam(), server_->display(), scratch_);
    ASSERT_TRUE(window_manager_->ready()) << GetParam() << " did not start: " << window_manager_->log();
    client_ = std::make_unique<XClient>(server_->display());
    desktop_ = std::make_unique<XDesktop>(server_->display());
    ASSERT_TRUE(client_->connected() && desktop_->connected());
    client_->move_pointer_to(5, 5);
  }

  void TearDown() override {
    saver_.reset();
    desktop_.reset();
    client_.reset();
    window_manager_.reset();
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(scratch_);
  }

  std::string err() const { return ReadText(scratch_ / "quarle.err"); }

  std::filesystem::path scratch_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<WindowManager> window_manager_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<XDesktop> desktop_;
  std::unique_ptr<ChildProcess> saver_;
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
  const EnvironmentChanges environment{{"DISPLAY", server_->display()},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"SDL_VIDEODRIVER", std::nullopt},
                                       {"SDL_AUDIODRIVER", "dummy"},
                                       {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" LEAK_SUPPRESSIONS},
                                       {"XDG_RUNTIME_DIR", (scratch_ / "runtime").string()}};
  saver_ = std::make_unique<ChildProcess>(QUARLE_PATH,
                                          std::vector<std::string>{"--windir", (scratch_ / "windows").string(), "/s"},
                                          environment, scratch_ / "quarle.out", scratch_ / "quarle.err");
  std::optional<Box> box;
  std::vector<ClientWindow> windows;
  ASSERT_TRUE(WaitFor(Deadline(),
                      [&] {
                        windows = desktop_->windows_of(saver_->pid());
                        box = ActiveCaptionBox(client_->capture());
                        return (windows.size() == 1 && box) || !saver_->running();
                      }) &&
              saver_->running())
      << "no notice appeared; " << err();
  // Right of the system-menu box, clear of the centred title.
  const auto caption = [&] { return client_->capture().at(box->left + 40, box->top + 8); };
  ASSERT_EQ(caption(), kActiveCaption) << "active at first";
  XTestWindow other(server_->display(), Box{600, 440, 640, 480}, 0x00FF00);
  client_->focus_window(other.id());
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return caption() != kActiveCaption; }))
      << "the caption stays active while another client has the keyboard";
  client_->focus_window(windows.front().id);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return caption() == kActiveCaption; }))
      << "the keyboard came back, the caption did not";
  client_->press_key("Return");
  client_->press_key("space");
  EXPECT_EQ(saver_->wait_until(Deadline()), 0) << "Return closed the notice and a key ended the saver";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, NoticeCaptionTest, ::testing::ValuesIn(WindowManager::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace screen_test
