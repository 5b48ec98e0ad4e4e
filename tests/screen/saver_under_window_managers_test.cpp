// The saver as users start it: full-screen on an X server with the window managers of their
// desktops (and none), at two screen sizes, wherever the pointer rests. A window manager
// maps, frames, places and then makes the window full-screen while the pointer stays still;
// none of that may count as a move. Each case keeps one server and one window manager for
// all its starts, and the cases run side by side.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <string>

#include "tests/screen/child_process.h"
#include "tests/screen/desktop_param.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/window_manager.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kDeadline = seconds(30);  // for the slow sanitizer build; no wait this long when all is well
constexpr auto kSaverSeen = seconds(2);  // the saver ended 0.02-0.11 s after its start under openbox
constexpr int kStartsAtEachPlace = 2;

class SaverUnderWindowManagerTest : public XScreenTestWithParam<Desktop> {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-wm-saver");
    std::ofstream(windir() / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    write_settings("");
    ASSERT_NO_FATAL_FAILURE(StartXvfb(width(), height(), GetParam().window_manager));
  }

  int width() const { return GetParam().width; }
  int height() const { return GetParam().height; }
  Box whole_screen() const { return {0, 0, width(), height()}; }

  // control.ini with the test's image, no sound, and `more` lines of settings.
  void write_settings(const std::string& more) {
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\nSound=0\r\n"
        << more;
  }

  ChildProcess& StartSaver() {
    const std::vector<std::string> args{"--windir", windir().string(), "--trace", next_run_file(".jsonl").string(),
                                        "/s"};
    ChildProcess& saver = StartRun(QUARLE_PATH, args, ServerEnvironment());
    started_at_ = Clock::now();
    return saver;
  }
  std::string trace_of_last() const { return trace_of(last_run()); }
  std::string err_of_last() const { return err_of(last_run()); }

  // The saver's picture covers the screen, and still does kSaverSeen after the start.
  bool SaverStaysUp(ChildProcess& saver) {
    bool shown = false;
    WaitFor(Clock::now() + kDeadline,
            [&] { return (shown = SaverPicture(client_->capture(), whole_screen()).has_value()) || !saver.running(); });
    if (!shown) return false;
    WaitFor(started_at_ + kSaverSeen, [&] { return !saver.running(); });
    return saver.running() && SaverPicture(client_->capture(), whole_screen()).has_value();
  }

  // The image has moved twice since the call: the saver has taken every input before it.
  bool WaitForImageMoves(ChildProcess& saver) {
    std::optional<Box> last = SaverPicture(client_->capture(), whole_screen());
    int seen = 0;
    WaitFor(Clock::now() + kDeadline, [&] {
      const std::optional<Box> now = SaverPicture(client_->capture(), whole_screen());
      if (now && now != last) {
        ++seen;
        last = now;
      }
      return seen >= 2 || !saver.running();
    });
    return seen >= 2;
  }

  std::optional<int> WaitForEnd(ChildProcess& saver) { return saver.wait_until(Clock::now() + kDeadline); }

  Clock::time_point started_at_;
};

TEST_P(SaverUnderWindowManagerTest, EveryStartShowsTheImageUntilAKeyWhereverThePointerRests) {
  const struct {
    const char* what;
    int x;
    int y;
  } places[] = {
      {"centre", width() / 2, height() / 2},
      {"off-centre", width() / 2 - 12, height() * 2 / 5},
      {"near a corner", width() - 3, 2},
  };
  for (const auto& place : places) {
    for (int start = 1; start <= kStartsAtEachPlace; ++start) {
      SCOPED_TRACE(std::string(place.what) + ", start " + std::to_string(start));
      client_->move_pointer_to(place.x, place.y);
      ChildProcess& saver = StartSaver();
      ASSERT_TRUE(SaverStaysUp(saver)) << "the saver ended or never showed its image: " << trace_of_last()
                                       << err_of_last();
      client_->press_key("space");
      EXPECT_EQ(WaitForEnd(saver), 0);
    }
  }
}

TEST_P(SaverUnderWindowManagerTest, ThreePixelsOfMovementKeepTheSaverAndTheFourthEndsIt) {
  const int x = width() / 3;
  const int y = height() / 2;
  client_->move_pointer_to(x, y);
  ChildProcess& saver = StartSaver();
  ASSERT_TRUE(SaverStaysUp(saver)) << trace_of_last() << err_of_last();
  client_->move_pointer_to(x + 2, y - 1);
  ASSERT_TRUE(WaitForImageMoves(saver));
  ASSERT_TRUE(saver.running()) << "3 pixels ended the saver";
  client_->move_pointer_to(x + 2, y - 2);
  EXPECT_EQ(WaitForEnd(saver), 0);
  // The trace says why: the movement, from where to where.
  const std::string reason = "close request: movement from " + std::to_string(x) + "," + std::to_string(y) + " to " +
                             std::to_string(x + 2) + "," + std::to_string(y - 2);
  EXPECT_NE(trace_of_last().find("\"ev\": \"debug\", \"text\": \"" + reason + "\""), std::string::npos)
      << trace_of_last();
}

// A protected saver once opened its prompt by itself 34-40 ms after the start under openbox.
TEST_P(SaverUnderWindowManagerTest, AProtectedSaverAsksForNothingWhileNobodyTouchesIt) {
  write_settings("PWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=w@$4@y\r\n");
  client_->move_pointer_to(width() / 2, height() / 2);
  ChildProcess& saver = StartSaver();
  ASSERT_TRUE(SaverStaysUp(saver)) << "a prompt or an end instead of the saver: " << trace_of_last();
  EXPECT_EQ(trace_of_last().find("\"ev\": \"dialog\""), std::string::npos) << trace_of_last();
  // A signal ends it all the same, and the trace says so.
  saver.send(SIGTERM);
  EXPECT_EQ(WaitForEnd(saver), 128 + SIGTERM);
  EXPECT_NE(trace_of_last().find("\"ev\": \"end\", \"reason\": \"signal SIGTERM\""), std::string::npos)
      << trace_of_last();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SaverUnderWindowManagerTest,
                         ::testing::Values(Desktop{"openbox", 1024, 768}, Desktop{"openbox", 1920, 1080},
                                           Desktop{"xfwm4", 1024, 768}, Desktop{"xfwm4", 1920, 1080},
                                           Desktop{"marco", 1024, 768}, Desktop{"marco", 1920, 1080},
                                           Desktop{"none", 1024, 768}, Desktop{"none", 1920, 1080}),
                         DesktopName);

}  // namespace
}  // namespace screen_test
