// The 16-colour VGA display (--display vga16) on a real X screen through the SDL host, under
// the window managers of users' desktops and none, at several sizes: the saver's photo and
// the configuration dialog show only the sixteen colours, and exactly as the headless host
// draws them. Each case keeps one server and window manager for all of its starts.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_desktop.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {
namespace {

constexpr auto kDeadline = std::chrono::seconds(30);  // for the slow sanitizer build
constexpr int kSaverStarts = 3;
// Where the photo (300 x 200) stands still: no sideways speed, no gravity.
constexpr int kPhotoX = 40;
constexpr int kPhotoY = 30;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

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

// Pixels of `area` that are not VGA colours, and pixels that differ from `wanted`.
struct Differences {
  std::size_t foreign = 0;
  std::size_t differing = 0;
};

Differences Compare(const ScreenImage& shown, const ScreenImage& wanted, const Box& area) {
  Differences found;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t pixel = shown.at(x, y);
      found.foreign += std::find(std::begin(kVga), std::end(kVga), pixel) == std::end(kVga);
      found.differing += pixel != wanted.at(x, y);
    }
  }
  return found;
}

class Vga16OnScreenTest : public XScreenTestWithParam<Desktop> {
 protected:
  void SetUp() override {
    MakeScratchFolder("vga16");
    std::filesystem::copy_file(PHOTO_PATH, windir() / "photo.bmp");
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "photo.bmp").string()
        << "\r\nSound=0\r\nxPosition=" << kPhotoX << "\r\nyPosition=" << kPhotoY << "\r\nxVelocity=0\r\nGravity=0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartXvfb(width(), height(), GetParam().window_manager));
    ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
    client_->move_pointer_to(width() - 1, height() - 1);
    client_->set_resources("Xft.dpi:\t96\n");
  }

  int width() const { return GetParam().width; }
  int height() const { return GetParam().height; }
  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  ChildProcess& StartVga16(const std::string& tail) {
    EnvironmentChanges environment = ServerEnvironment();
    environment["LC_ALL"] = "C.UTF-8";
    return StartRun(
        QUARLE_PATH,
        {"--display", "vga16", "--windir", windir().string(), "--trace", next_run_file(".jsonl").string(), tail},
        environment);
  }

  // The headless host's screen of the X server's size at 100 ms of a run of `tail`.
  ScreenImage Headless(const std::string& tail) {
    const std::filesystem::path snapshot = scratch_ / ("headless" + tail.substr(1) + ".bmp");
    ChildProcess headless(
        QUARLE_PATH,
        {"--headless", "--display", "vga16", "--screen", std::to_string(width()) + "x" + std::to_string(height()),
         "--windir", windir().string(), "--snapshot", "100:" + snapshot.string(), "--until", "200", tail},
        {{"LC_ALL", "C.UTF-8"}}, scratch_ / "headless.out", scratch_ / "headless.err");
    EXPECT_EQ(headless.wait_until(Deadline()), 124) << ReadText(scratch_ / "headless.err");
    return ReadSnapshot(snapshot);
  }

  std::string about(std::size_t run) const { return trace_of(run) + err_of(run); }
};

TEST_P(Vga16OnScreenTest, ThePhotoIsAsTheHeadlessHostDrawsIt) {
  const ScreenImage drawn = Headless("/s");
  ASSERT_EQ(drawn.width, width());
  const Box whole{0, 0, width(), height()};
  ASSERT_EQ(Compare(drawn, drawn, whole).foreign, 0u) << "the headless host's picture";
  // The photo's first pixel, where the saver has drawn it on the X screen.
  const uint32_t corner = drawn.at(kPhotoX, kPhotoY);
  ASSERT_NE(corner, 0u);
  for (int start = 1; start <= kSaverStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ChildProcess& saver = StartVga16("/s");
    ScreenImage shown;
    WaitFor(Deadline(), [&] {
      // The last start's picture may still be on the screen: first this start's window.
      if (desktop_->windows_of(saver.pid()).empty()) return !saver.running();
      shown = client_->capture();
      return (shown.at(kPhotoX, kPhotoY) == corner && Compare(shown, drawn, whole).differing == 0) || !saver.running();
    });
    ASSERT_TRUE(saver.running()) << about(last_run());
    const Differences differences = Compare(shown, drawn, whole);
    EXPECT_EQ(differences.foreign, 0u);
    EXPECT_EQ(differences.differing, 0u) << "of " << width() * height() << " pixels";
    // The colours are the question here; ending by input has tests of its own.
    saver.send(SIGTERM);
    ASSERT_EQ(saver.wait_until(Deadline()), 128 + SIGTERM) << about(last_run());
  }
}

TEST_P(Vga16OnScreenTest, TheDialogIsAsTheHeadlessHostDrawsIt) {
  const ScreenImage drawn = Headless("/c");
  ASSERT_EQ(drawn.width, width());
  ChildProcess& dialog = StartVga16("/c");
  std::vector<ClientWindow> windows;
  WaitFor(Deadline(), [&] {
    windows = desktop_->windows_of(dialog.pid());
    if (windows.size() != 1 || windows[0].x < 0 || windows[0].x + windows[0].width > width()) return !dialog.running();
    const ClientWindow& window = windows[0];
    return client_->capture().at(window.x + window.width - 16, window.y + 10) == kActiveCaption || !dialog.running();
  });
  ASSERT_TRUE(dialog.running()) << about(last_run());
  ASSERT_EQ(windows.size(), 1u);
  const ClientWindow& window = windows[0];
  const Box area{window.x, window.y, window.x + window.width, window.y + window.height};
  const Differences differences = Compare(client_->capture(), drawn, area);
  EXPECT_EQ(differences.foreign, 0u);
  // The caret may blink in one and not in the other.
  EXPECT_LT(differences.differing, 60u) << "of " << window.width * window.height << " pixels";
  client_->press_key("Escape");
  EXPECT_EQ(dialog.wait_until(Deadline()), 1) << about(last_run());
}

INSTANTIATE_TEST_SUITE_P(Desktops, Vga16OnScreenTest,
                         ::testing::Values(Desktop{"openbox", 1024, 768}, Desktop{"xfwm4", 1280, 1024},
                                           Desktop{"marco", 800, 600}, Desktop{"none", 1024, 768},
                                           Desktop{"none", 1920, 1080}),
                         DesktopName);

}  // namespace
}  // namespace screen_test
