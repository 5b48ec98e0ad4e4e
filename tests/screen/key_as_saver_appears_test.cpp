// A user who presses a key just as the saver's picture comes up means to end it. The key may
// reach X before the window manager has handed the saver's window the keyboard, while the
// user's own window still has it: only the saver's grab brings it to the saver then. The
// test reads the middle of the screen back without a pause and presses the moment the
// saver's black is there, many times over, since a key lost to such a race is lost only now
// and then. Each case keeps one server and window manager for its starts.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_screen_test.h"
#include "tests/screen/x_test_window.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

using std::chrono::seconds;

constexpr auto kDeadline = seconds(30);     // for the slow sanitizer build; no wait this long when all is well
constexpr auto kEndAfterKey = seconds(10);  // the saver ends at once; this is for the sanitizer build
constexpr int kStarts = 8;
constexpr uint32_t kUsersGrey = 0x808080;

struct Desktop {
  std::string window_manager;
  int width;
  int height;
};

void PrintTo(const Desktop& desktop, std::ostream* out) {
  *out << desktop.window_manager << " at " << desktop.width << "x" << desktop.height;
}

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) {
  return info.param.window_manager + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class KeyAsSaverAppearsTest : public XScreenTestWithParam<Desktop> {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-first-key");
    std::ofstream(windir() / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\nSound=0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartXvfb(GetParam().width, GetParam().height, GetParam().window_manager));
    // The user's own window covers the desktop and has the keyboard when the saver starts.
    users_window_.emplace(display(), whole_screen(), kUsersGrey, XTestWindow::Kind::managed);
    ASSERT_TRUE(WaitFor(Clock::now() + kDeadline, [&] { return centre() == kUsersGrey; }));
    client_->focus_window(users_window_->id());
  }

  ChildProcess& StartSaver() {
    const std::vector<std::string> args{"--windir", windir().string(), "--trace", next_run_file(".jsonl").string(),
                                        "/s"};
    return StartRun(QUARLE_PATH, args, ServerEnvironment());
  }

  void TearDown() override {
    users_window_.reset();  // while its server still runs
    XScreenTest::TearDown();
  }

  Box whole_screen() const { return {0, 0, GetParam().width, GetParam().height}; }
  uint32_t centre() { return client_->pixel_at(GetParam().width / 2, GetParam().height / 2); }

  // Reads the middle of the screen back without a pause until the saver's black is there:
  // a whole screen takes too long to read to catch the first moment.
  bool PictureAppears(ChildProcess& saver) {
    const Clock::time_point deadline = Clock::now() + kDeadline;
    while (Clock::now() < deadline && saver.running())
      if (centre() == 0) return true;
    return false;
  }

  std::optional<XTestWindow> users_window_;
};

TEST_P(KeyAsSaverAppearsTest, AKeyPressedTheMomentThePictureAppearsEndsTheSaver) {
  // Where the pointer rests stays still all along: only the key may end the saver.
  client_->move_pointer_to(GetParam().width / 2, GetParam().height / 2);
  int lost = 0;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // The last start's picture can linger after its end until the window manager repaints
    // the user's window: it is not the new saver's.
    ASSERT_TRUE(WaitFor(Clock::now() + kDeadline, [&] { return centre() == kUsersGrey; }))
        << "the last saver's picture stays";
    ChildProcess& saver = StartSaver();
    ASSERT_TRUE(PictureAppears(saver)) << "the saver ended or never showed its picture: " << trace_of(last_run())
                                       << err_of(last_run());
    client_->press_key("space");
    const std::optional<int> status = saver.wait_until(Clock::now() + kEndAfterKey);
    const bool key_seen = trace_of(last_run()).find("\"ev\": \"input\", \"kind\": \"key_down\"") != std::string::npos;
    if (status == 0 && key_seen) continue;
    ++lost;
    ADD_FAILURE() << "the key did not end the saver (key traced " << key_seen << ", status "
                  << (status ? std::to_string(*status) : "none, still running") << "): " << trace_of(last_run())
                  << err_of(last_run());
    EndRuns();
  }
  EXPECT_EQ(lost, 0) << "of " << kStarts << " starts";
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyAsSaverAppearsTest,
                         ::testing::Values(Desktop{"openbox", 1024, 768}, Desktop{"xfwm4", 1920, 1080},
                                           Desktop{"marco", 1024, 768}, Desktop{"none", 1920, 1080}),
                         DesktopName);

}  // namespace
}  // namespace screen_test
