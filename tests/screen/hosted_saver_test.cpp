// The built quarle as a screen-saver daemon runs it: in a window that the test makes (or
// the root window), handed over by id. It draws there at the window's size, leaves input
// to the daemon and ends on SIGTERM, with its window, or with the X server.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/screen/x_test_window.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

using std::chrono::seconds;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr Box kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr Box kWindow{100, 80, 420, 320};  // 320 x 240
constexpr uint32_t kWindowGrey = 0x808080;
constexpr uint32_t kDesktopWhite = 0xFFFFFF;
constexpr auto kDeadline = seconds(30);  // generous, for a slow sanitizer build
// What a daemon allows a saver between SIGTERM and its end.
constexpr auto kSigtermDeadline = seconds(1);
// A run that a signal ended says so, as every run does: 128 + its number, never the 0 of a
// saver that ended by itself.
constexpr int kSigtermStatus = 128 + SIGTERM;

// 32 characters are ample: "0x", at most 16 digits for a 64-bit id and the final null make 19.
std::string Hex(unsigned long id) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%lx", id);
  return text;
}

// Turns a box in window coordinates into screen coordinates when given the window's top left
// corner.
Box Moved(const Box& box, int dx, int dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

class HostedSaverTest : public XScreenTest {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-hosted");
    std::ofstream(image(), std::ios::binary) << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    // The daemon locks the screen itself: a hosted saver never asks for the password.
    std::ofstream(windir() / "control.ini", std::ios::binary) << "[ScreenSaver.Quarle]\r\nPWProtected=1\r\n";
    ASSERT_NO_FATAL_FAILURE(StartXvfb(kScreenWidth, kScreenHeight));
  }

  std::filesystem::path image() const { return scratch_ / "image.bmp"; }
  std::string control_ini() const { return ReadText(windir() / "control.ini"); }

  ChildProcess& StartQuarle(std::vector<std::string> args, EnvironmentChanges changes = {}) {
    EnvironmentChanges environment = ServerEnvironment();
    environment["XSCREENSAVER_WINDOW"] = std::nullopt;
    environment["XDG_RUNTIME_DIR"] = scratch_.string();
    for (auto& [variable, value] : changes) environment[variable] = value;
    args.insert(args.begin(), {"--windir", windir().string()});
    return StartRun(QUARLE_PATH, args, environment);
  }

  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  // The image where it lies in `area`, once the area shows the saver; nothing when the saver
  // ends first or the deadline passes.
  std::optional<Box> WaitForSaverPicture(ChildProcess& saver, const Box& area) {
    std::optional<Box> picture;
    // The assignment stores each attempt and doubles as the condition: an empty result keeps the
    // wait going until the picture is there or the saver has ended.
    WaitFor(Deadline(), [&] { return (picture = SaverPicture(client_->capture(), area)) || !saver.running(); });
    return picture;
  }

  bool WaitForImageMoves(ChildProcess& saver, int moves, const Box& area) {
    // May be empty when no picture shows yet; the first one seen then counts as a move. Several
    // moves between two polls count as one, so `seen` is a lower bound.
    std::optional<Box> last = SaverPicture(client_->capture(), area);
    int seen = 0;
    WaitFor(Deadline(), [&] {
      const std::optional<Box> now = SaverPicture(client_->capture(), area);
      // A capture without a recognisable picture is passed over, so a vanishing and returning
      // image at the same place is not a move.
      if (now && now != last) {
        ++seen;
        last = now;
      }
      return seen >= moves || !saver.running();
    });
    // The wait also ends when the saver does, so the count decides, not the value WaitFor
    // returned.
    return seen >= moves;
  }

  bool WaitForArea(const Box& area, uint32_t colour) {
    return WaitFor(Deadline(), [&] { return AllOf(client_->capture(), area, colour); });
  }
};

TEST_F(HostedSaverTest, DrawsIntoTheWindowItIsHandedLeavesInputAloneAndEndsOnSigterm) {
  enum class Target { decimal_id, hex_id, environment_over_root, root };
  const struct {
    const char* what;
    Target target;
  } cases[] = {
      {"-window-id in decimal", Target::decimal_id},
      {"--window-id in hexadecimal", Target::hex_id},
      {"$XSCREENSAVER_WINDOW, which wins over -root", Target::environment_over_root},
      {"-root without $XSCREENSAVER_WINDOW: the root window", Target::root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<XTestWindow> window;
    if (c.target != Target::root) window.emplace(display(), kWindow, kWindowGrey);
    const Box area = window ? kWindow : kWholeScreen;
    std::vector<std::string> args{"--image", image().string(), "--no-sound", "--y", "10", "--gravity", "0"};
    EnvironmentChanges environment;
    switch (c.target) {
      case Target::decimal_id: args.insert(args.end(), {"-window-id", std::to_string(window->id())}); break;
      case Target::hex_id: args.insert(args.end(), {"--window-id", Hex(window->id())}); break;
      case Target::environment_over_root:
        args.push_back("-root");
        environment["XSCREENSAVER_WINDOW"] = Hex(window->id());
        break;
      case Target::root: args.push_back("-root"); break;
    }
    const std::size_t run = runs_.size();
    ChildProcess& saver = StartQuarle(args, environment);
    const std::optional<Box> picture = WaitForSaverPicture(saver, area);
    ASSERT_TRUE(picture) << "the saver never showed its image there: " << err_of(run);
    EXPECT_EQ(picture->top, area.top + 10) << "--y 10 puts the image 10 pixels below the window's top";
    if (window) {
      EXPECT_TRUE(AllOf(client_->capture(), {0, 0, kScreenWidth, kWindow.top}, kDesktopWhite));
    }

    // The daemon owns the keyboard and the mouse: they neither end the saver nor are grabbed.
    client_->move_pointer_to(area.left + 50, area.top + 50);
    client_->move_pointer_to(area.left + 150, area.top + 120);
    client_->press_key("space");
    client_->click(1);
    EXPECT_TRUE(PointerAndKeyboardFree(display()));
    ASSERT_TRUE(WaitForImageMoves(saver, 3, area));
    ASSERT_TRUE(saver.running()) << "input ended the hosted saver";

    saver.send(SIGTERM);
    EXPECT_EQ(saver.wait_until(Clock::now() + kSigtermDeadline), kSigtermStatus)
        << "SIGTERM did not end it within a second";
    EXPECT_EQ(err_of(run), "");
  }
  EXPECT_EQ(control_ini(), "[ScreenSaver.Quarle]\r\nPWProtected=1\r\n") << "the settings of a run were written";
}

TEST_F(HostedSaverTest, TheScreenFollowsTheWindowsSize) {
  // The image stands still 350 pixels from the left: outside the window, until it grows.
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver = StartQuarle({"--image", image().string(), "--no-sound", "--x", "350", "--y", "10", "--velocity",
                                     "0", "--gravity", "0", "-window-id", std::to_string(window.id())});
  ASSERT_TRUE(WaitForArea(kWindow, 0)) << "the saver never painted the window black";

  window.resize(400, 240);
  const Box wider{kWindow.left, kWindow.top, kWindow.left + 400, kWindow.bottom};
  EXPECT_EQ(WaitForSaverPicture(saver, wider), Moved({350, 10, 350 + kImageWidth, 10 + kImageHeight}, 100, 80));

  window.resize(320, 200);
  EXPECT_TRUE(WaitForArea({kWindow.left, kWindow.top, kWindow.right, kWindow.top + 200}, 0));
  EXPECT_TRUE(WaitForArea({kWindow.right, kWindow.top, kWindow.right + 80, kWindow.bottom}, kDesktopWhite));
  ASSERT_TRUE(saver.running());
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Clock::now() + kSigtermDeadline), kSigtermStatus);
}

// On the 256-colour display the daemon's window shows the image in the colour its palette
// realises, not in the nearest static one, and still does on the screen of a new size.
TEST_F(HostedSaverTest, On256ColoursTheImageShowsInItsOwnColourAtEverySize) {
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver =
      StartQuarle({"--display", "vga256", "--image", image().string(), "--no-sound", "--x", "10", "--y", "10",
                   "--velocity", "0", "--gravity", "0", "-window-id", std::to_string(window.id())});
  EXPECT_EQ(WaitForSaverPicture(saver, kWindow), Moved({10, 10, 10 + kImageWidth, 10 + kImageHeight}, 100, 80))
      << err_of(0);
  window.resize(400, 300);
  const Box larger{kWindow.left, kWindow.top, kWindow.left + 400, kWindow.top + 300};
  ASSERT_TRUE(WaitForArea({kWindow.right, kWindow.top + 250, kWindow.left + 400, kWindow.top + 300}, 0))
      << "the new screen never showed";
  EXPECT_EQ(WaitForSaverPicture(saver, larger), Moved({10, 10, 10 + kImageWidth, 10 + kImageHeight}, 100, 80));
  ASSERT_TRUE(saver.running());
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Clock::now() + kSigtermDeadline), kSigtermStatus);
}

// On the VGA display the daemon's window shows the image in its nearest VGA colour, on
// black, and still does on the screen of a new size.
TEST_F(HostedSaverTest, On16ColoursTheImageShowsInItsNearestVgaColourAtEverySize) {
  constexpr uint32_t kNearestVga = 0x808000;  // of testing_support::kImageColour
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver =
      StartQuarle({"--display", "vga16", "--image", image().string(), "--no-sound", "--x", "10", "--y", "10",
                   "--velocity", "0", "--gravity", "0", "-window-id", std::to_string(window.id())});
  const Box image = Moved({10, 10, 10 + kImageWidth, 10 + kImageHeight}, kWindow.left, kWindow.top);
  ASSERT_TRUE(WaitForArea(image, kNearestVga)) << err_of(0);
  EXPECT_TRUE(WaitForArea({image.right, kWindow.top, kWindow.right, kWindow.bottom}, 0));
  window.resize(400, 300);
  ASSERT_TRUE(WaitForArea({kWindow.right, kWindow.top + 250, kWindow.left + 400, kWindow.top + 300}, 0))
      << "the new screen never showed";
  EXPECT_TRUE(WaitForArea(image, kNearestVga));
  EXPECT_TRUE(WaitForArea({kWindow.left, image.bottom, kWindow.left + 400, kWindow.top + 300}, 0));
  ASSERT_TRUE(saver.running());
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Clock::now() + kSigtermDeadline), kSigtermStatus);
}

TEST_F(HostedSaverTest, ThePictureComesBackWhereAnotherWindowCoveredIt) {
  // The image stands still at the window's corner, so that each step shows it alone again;
  // the rest of the window comes back only as the window's exposure is answered.
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver = StartQuarle({"--image", image().string(), "--no-sound", "--x", "0", "--y", "0", "--velocity",
                                     "0", "--gravity", "0", "-window-id", std::to_string(window.id())});
  const std::optional<Box> before = WaitForSaverPicture(saver, kWindow);
  ASSERT_TRUE(before) << err_of(0);
  constexpr uint32_t kCoverGreen = 0x00C000;
  for (const Box& place : {Box{kWindow.left + 100, kWindow.top + 100, kWindow.left + 300, kWindow.top + 220},
                           Box{kWindow.left - 50, kWindow.top - 50, kWindow.right + 50, kWindow.bottom + 50}}) {
    XTestWindow cover(display(), place, kCoverGreen);
    ASSERT_TRUE(WaitForArea(place, kCoverGreen));
    cover.destroy();
    EXPECT_EQ(WaitForSaverPicture(saver, kWindow), before) << "the uncovered part stayed as the server left it";
  }
  ASSERT_TRUE(saver.running());
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Clock::now() + kSigtermDeadline), kSigtermStatus);
}

TEST_F(HostedSaverTest, WithoutAnImageItShowsTheInstalledSample) {
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver = StartQuarle({"--no-sound", "-window-id", std::to_string(window.id())});
  // The sample is neither black, nor the window's grey, nor the test's own image.
  const bool shown = WaitFor(Deadline(), [&] {
    const ScreenImage screen = client_->capture();
    for (int y = kWindow.top; y < kWindow.bottom; ++y)
      for (int x = kWindow.left; x < kWindow.right; ++x)
        if (const uint32_t pixel = screen.at(x, y);
            pixel != 0 && pixel != kWindowGrey && pixel != testing_support::kImageColour)
          return true;
    return !saver.running();
  });
  EXPECT_TRUE(shown && saver.running()) << err_of(0);
  EXPECT_EQ(err_of(0), "");
}

TEST_F(HostedSaverTest, EndsWhenItsWindowGoesOrTheXServerDies) {
  {
    XTestWindow window(display(), kWindow, kWindowGrey);
    ChildProcess& saver = StartQuarle({"--image", image().string(), "-window-id", std::to_string(window.id())});
    ASSERT_TRUE(WaitForSaverPicture(saver, kWindow));
    window.destroy();
    EXPECT_EQ(saver.wait_until(Deadline()), 0);
    EXPECT_EQ(err_of(0), "") << "what was on its way to the window when it went is no error";
  }
  XTestWindow window(display(), kWindow, kWindowGrey);
  ChildProcess& saver = StartQuarle({"--image", image().string(), "-window-id", std::to_string(window.id())});
  ASSERT_TRUE(WaitForSaverPicture(saver, kWindow));
  window.release();  // the test's connections must not outlive the server
  client_.reset();
  xvfb_.reset();
  EXPECT_EQ(saver.wait_until(Deadline()), 1);
  EXPECT_NE(err_of(1).find("the X server went away"), std::string::npos) << err_of(1);
}

}  // namespace
}  // namespace screen_test
