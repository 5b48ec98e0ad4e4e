// The built quarle on a desktop of two monitors (an Xorg of the test's own on the dummy
// driver): the saver covers both, the screen it bounces on is the first monitor's, and the
// second shows that same screen, fitted to it with black borders.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/screen/xorg_dummy_server.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

using std::chrono::seconds;

constexpr auto kDeadline = seconds(30);  // generous, for a slow sanitizer build
constexpr uint32_t kDesktopWhite = 0xFFFFFF;

struct Layout {
  const char* what;
  std::vector<MonitorSize> monitors;
  double scale;   // of the screen on the second monitor
  int tolerance;  // pixels that the picture there may lie off, where the scale is not whole
};

enum class Ending { key, move_over_the_second_monitor, sigterm };

const char* NameOf(Ending ending) {
  switch (ending) {
    case Ending::key: return "a key";
    case Ending::move_over_the_second_monitor: return "a move over the second monitor";
    case Ending::sigterm: return "SIGTERM";
  }
  return "";
}

int Width(const Box& box) { return box.right - box.left; }
int Height(const Box& box) { return box.bottom - box.top; }

// Where the second monitor shows a picture that lies at `shown` on the first, which holds
// the whole screen.
Box OnSecond(const Box& shown, const Box& first, const Box& second, double scale) {
  const int left = second.left + (Width(second) - static_cast<int>(Width(first) * scale)) / 2;
  const int top = second.top + (Height(second) - static_cast<int>(Height(first) * scale)) / 2;
  const auto at = [scale](int offset) { return static_cast<int>(std::lround(offset * scale)); };
  return {left + at(shown.left - first.left), top + at(shown.top - first.top), left + at(shown.right - first.left),
          top + at(shown.bottom - first.top)};
}

bool Near(const Box& a, const Box& b, int tolerance) {
  return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
         std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

class SaverOnMonitorsTest : public XScreenTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Xorg, which gives the test several monitors, runs only as root";
    MakeScratchFolder("quarle-monitors");
    std::ofstream(windir() / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\nSound=0\r\n";
  }

  // One saver at a time: the one before ends as the next starts.
  ChildProcess& StartSaver() {
    EndRuns();
    EnvironmentChanges environment = ServerEnvironment();
    environment["XDG_RUNTIME_DIR"] = std::nullopt;
    return StartRun(QUARLE_PATH, {"--windir", windir().string(), "--trace", next_run_file(".jsonl").string(), "/s"},
                    environment);
  }

  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  // Waits until the image has been seen in `moves` places on the first monitor, each time
  // where the second shows it too, and nothing but black around it on either.
  bool WaitForMirroredMoves(ChildProcess& saver, const Layout& layout, int moves) {
    const Box& first = xorg_->monitors()[0];
    const Box& second = xorg_->monitors()[1];
    std::optional<Box> last;
    int seen = 0;
    WaitFor(Deadline(), [&] {
      const ScreenImage screen = client_->capture();
      const std::optional<Box> on_first = SaverPicture(screen, first);
      const std::optional<Box> on_second = SaverPicture(screen, second, layout.scale);
      if (on_first && on_second && on_first != last &&
          Near(*on_second, OnSecond(*on_first, first, second, layout.scale), layout.tolerance)) {
        ++seen;
        last = on_first;
      }
      return seen >= moves || !saver.running();
    });
    return seen >= moves;
  }

  void FocusWindowOn(const Box& monitor) {
    const std::vector<XWindowPlace> windows = client_->find_windows("Quarle");
    const auto on_monitor = std::ranges::find_if(
        windows, [&](const XWindowPlace& window) { return window.x == monitor.left && window.y == monitor.top; });
    ASSERT_NE(on_monitor, windows.end()) << "no window of the saver on the monitor at " << monitor.left;
    client_->focus_window(on_monitor->id);
  }

  bool WaitForDesktop() {
    return WaitFor(Deadline(), [&] {
      const ScreenImage screen = client_->capture();
      return std::ranges::all_of(xorg_->monitors(),
                                 [&](const Box& monitor) { return AllOf(screen, monitor, kDesktopWhite); });
    });
  }
};

TEST_F(SaverOnMonitorsTest, EveryMonitorShowsTheScreenOfTheFirstAndAKeyAMoveOrSigtermEndsIt) {
  const Layout layouts[] = {
      {"two monitors of one size", {{640, 480}, {640, 480}}, 1, 0},
      {"the second twice as large and of another shape", {{640, 480}, {1280, 1024}}, 2, 0},
      {"the second smaller", {{800, 600}, {640, 480}}, 0.8, 1},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    ASSERT_NO_FATAL_FAILURE(StartXorg(layout.monitors));
    const Box& second = xorg_->monitors()[1];
    const int pointer_x = (second.left + second.right) / 2;
    const int pointer_y = (second.top + second.bottom) / 2;
    for (const Ending ending : {Ending::key, Ending::move_over_the_second_monitor, Ending::sigterm}) {
      SCOPED_TRACE(NameOf(ending));
      // The pointer over the second monitor: its place there is where the saver starts it.
      client_->move_pointer_to(pointer_x, pointer_y);
      ChildProcess& saver = StartSaver();
      ASSERT_TRUE(WaitForMirroredMoves(saver, layout, 3))
          << "the monitors never showed the same picture; " << err_of(last_run());
      EXPECT_FALSE(client_->cursor_visible()) << "the cursor over the second monitor";
      const std::string screen = "\"screen\": [" + std::to_string(layout.monitors[0].width) + ", " +
                                 std::to_string(layout.monitors[0].height) + "]";
      EXPECT_NE(trace_of(last_run()).find(screen), std::string::npos) << "the saver's screen is the first's";
      if (ending == Ending::key) {
        // The keyboard goes to the second monitor's window, as a window manager gives it on
        // a click there: the saver stays, and takes the key from there.
        ASSERT_NO_FATAL_FAILURE(FocusWindowOn(second));
        ASSERT_TRUE(WaitForMirroredMoves(saver, layout, 2));
        ASSERT_TRUE(saver.running()) << "the keyboard passing to its other window ended the saver";
      }
      switch (ending) {
        case Ending::key: client_->press_key("space"); break;
        case Ending::move_over_the_second_monitor: client_->move_pointer_to(pointer_x + 20, pointer_y); break;
        case Ending::sigterm: saver.send(SIGTERM); break;
      }
      EXPECT_EQ(saver.wait_until(Deadline()), ending == Ending::sigterm ? 128 + SIGTERM : 0);
      EXPECT_TRUE(WaitForDesktop()) << "the desktop did not come back on every monitor";
      EXPECT_EQ(err_of(last_run()), "");
    }
  }
}

}  // namespace
}  // namespace screen_test
