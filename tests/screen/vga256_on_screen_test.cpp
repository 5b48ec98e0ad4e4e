// The 256-colour palette display (--display vga256) on a real X screen through the SDL host,
// under the window managers of users' desktops and none, at several sizes: the saver's image
// realises its own 200 colours and shows them, and the configuration dialog shows the static
// colours, each exactly as the headless host draws it. Each case keeps one server and window
// manager for the saver's starts and the dialog.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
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
// Where the image stands still: no sideways speed, no gravity.
constexpr int kImageX = 40;
constexpr int kImageY = 30;
constexpr int kImageColours = 200;
constexpr int kImageWidth = 200;
constexpr int kImageHeight = 50;
constexpr uint32_t kActiveCaption = 0x000080;
// The static colours of a 256-colour display.
constexpr uint32_t kStatic[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                  0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                  0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Colour `i` of the image: none of them static.
uint32_t ImageColour(int i) { return (static_cast<uint32_t>(255 - i) << 16) | (static_cast<uint32_t>(i) << 8) | 77; }

// An 8-bit BMP whose columns show its 200 colours in turn.
std::string ImageBmp() {
  const uint32_t row = (kImageWidth + 3) / 4 * 4, table = 4 * kImageColours, bits = row * kImageHeight;
  std::string bmp = "BM";
  auto put = [&bmp](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(value >> (8 * i));
  };
  put(14 + 40 + table + bits, 4), put(0, 4), put(14 + 40 + table, 4);
  put(40, 4), put(kImageWidth, 4), put(kImageHeight, 4), put(1, 2), put(8, 2), put(0, 4), put(bits, 4);
  put(0, 4), put(0, 4), put(kImageColours, 4), put(0, 4);
  for (int i = 0; i < kImageColours; ++i) put(ImageColour(i), 4);
  for (int y = 0; y < kImageHeight; ++y)
    for (uint32_t x = 0; x < row; ++x) bmp += static_cast<char>(x < kImageWidth ? x % kImageColours : 0);
  return bmp;
}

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

std::size_t Differing(const ScreenImage& shown, const ScreenImage& wanted, const Box& area) {
  std::size_t differing = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) differing += shown.at(x, y) != wanted.at(x, y);
  return differing;
}

std::set<uint32_t> ColoursIn(const ScreenImage& image, const Box& area) {
  std::set<uint32_t> colours;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) colours.insert(image.at(x, y));
  return colours;
}

class Vga256OnScreenTest : public XScreenTestWithParam<Desktop> {
 protected:
  void SetUp() override {
    MakeScratchFolder("vga256");
    std::ofstream(windir() / "image.bmp", std::ios::binary) << ImageBmp();
    PlaceImageAt(kImageX);
    ASSERT_NO_FATAL_FAILURE(StartXvfb(width(), height(), GetParam().window_manager));
    ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
    client_->move_pointer_to(width() - 1, height() - 1);
    client_->set_resources("Xft.dpi:\t96\n");
  }

  // The saver's settings: the image standing still with its left edge at `x`.
  void PlaceImageAt(int x) {
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\nSound=0\r\nxPosition=" << x
        << "\r\nyPosition=" << kImageY << "\r\nxVelocity=0\r\nGravity=0\r\n";
  }

  int width() const { return GetParam().width; }
  int height() const { return GetParam().height; }
  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  ChildProcess& Start(const std::string& tail) {
    EnvironmentChanges environment = ServerEnvironment();
    environment["LC_ALL"] = "C.UTF-8";
    return StartRun(
        QUARLE_PATH,
        {"--display", "vga256", "--windir", windir().string(), "--trace", next_run_file(".jsonl").string(), tail},
        environment);
  }

  // The headless host's screen of the X server's size at 100 ms of a run of `tail`.
  ScreenImage Headless(const std::string& tail) {
    const std::filesystem::path snapshot = scratch_ / ("headless" + tail.substr(1) + ".bmp");
    ChildProcess headless(
        QUARLE_PATH,
        {"--headless", "--display", "vga256", "--screen", std::to_string(width()) + "x" + std::to_string(height()),
         "--windir", windir().string(), "--snapshot", "100:" + snapshot.string(), "--until", "200", tail},
        {{"LC_ALL", "C.UTF-8"}}, scratch_ / "headless.out", scratch_ / "headless.err");
    EXPECT_EQ(headless.wait_until(Deadline()), 124) << ReadText(scratch_ / "headless.err");
    return ReadSnapshot(snapshot);
  }

  std::string about(std::size_t run) const { return trace_of(run) + err_of(run); }

  // Each start places the image elsewhere, so that what the last one left on the screen is
  // never taken for what this one shows.
  void ExpectTheSaverAsDrawn() {
    const Box whole{0, 0, width(), height()};
    std::set<uint32_t> own;
    for (int i = 0; i < kImageColours; ++i) own.insert(ImageColour(i));
    for (int start = 1; start <= kSaverStarts; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      const int x = kImageX + 30 * start;
      PlaceImageAt(x);
      const ScreenImage drawn = Headless("/s");
      ASSERT_EQ(drawn.width, width());
      const Box image{x, kImageY, x + kImageWidth, kImageY + kImageHeight};
      ASSERT_EQ(ColoursIn(drawn, image), own) << "the headless host shows the image's own colours";
      ChildProcess& saver = Start("/s");
      ScreenImage shown;
      WaitFor(Deadline(), [&] {
        if (desktop_->windows_of(saver.pid()).empty()) return !saver.running();
        shown = client_->capture();
        return Differing(shown, drawn, whole) == 0 || !saver.running();
      });
      ASSERT_TRUE(saver.running()) << about(last_run());
      EXPECT_EQ(Differing(shown, drawn, whole), 0u) << "of " << width() * height() << " pixels";
      EXPECT_EQ(ColoursIn(shown, image), own);
      saver.send(SIGTERM);
      ASSERT_EQ(saver.wait_until(Deadline()), 128 + SIGTERM) << about(last_run());
    }
  }

  void ExpectTheDialogAsDrawn() {
    const ScreenImage drawn = Headless("/c");
    ASSERT_EQ(drawn.width, width());
    ChildProcess& dialog = Start("/c");
    std::vector<ClientWindow> windows;
    WaitFor(Deadline(), [&] {
      windows = desktop_->windows_of(dialog.pid());
      if (windows.size() != 1 || windows[0].x < 0 || windows[0].x + windows[0].width > width())
        return !dialog.running();
      const ClientWindow& window = windows[0];
      return client_->capture().at(window.x + window.width - 16, window.y + 10) == kActiveCaption || !dialog.running();
    });
    ASSERT_TRUE(dialog.running()) << about(last_run());
    ASSERT_EQ(windows.size(), 1u);
    const ClientWindow& window = windows[0];
    const Box area{window.x, window.y, window.x + window.width, window.y + window.height};
    const ScreenImage shown = client_->capture();
    for (const uint32_t colour : ColoursIn(shown, area))
      EXPECT_NE(std::find(std::begin(kStatic), std::end(kStatic), colour), std::end(kStatic)) << std::hex << colour;
    // The caret may blink in one and not in the other.
    EXPECT_LT(Differing(shown, drawn, area), 60u) << "of " << window.width * window.height << " pixels";
    client_->press_key("Escape");
    EXPECT_EQ(dialog.wait_until(Deadline()), 1) << about(last_run());
  }
};

TEST_P(Vga256OnScreenTest, TheSaversImageAndTheDialogAreAsTheHeadlessHostDrawsThem) {
  ASSERT_NO_FATAL_FAILURE(ExpectTheSaverAsDrawn());
  ExpectTheDialogAsDrawn();
}

INSTANTIATE_TEST_SUITE_P(Desktops, Vga256OnScreenTest,
                         ::testing::Values(Desktop{"openbox", 1024, 768}, Desktop{"xfwm4", 1280, 1024},
                                           Desktop{"marco", 800, 600}, Desktop{"none", 1024, 768},
                                           Desktop{"none", 1920, 1080}),
                         DesktopName);

}  // namespace
}  // namespace screen_test
