// The platform's desktop on a real X screen (an Xvfb of each test's own) as --desktop shows
// it where no saver covers it: a window of the screen's size in the desktop colour, shown at a whole scale,
// closed like any window, with German text and the desktop's clipboard reaching a dialog.
// The program is quarle's start-up code around a dialog of the tests' own (probe_program.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {
namespace {

// Large enough for the default 640 x 480 at twice its size (1280 x 960), but not at three times
// (1920 x 1440). The density test depends on both.
constexpr int kServerWidth = 1400;
constexpr int kServerHeight = 1100;
constexpr uint32_t kDesktopColour = 0xC0C0C0;
constexpr auto kDeadline = std::chrono::seconds(30);  // as generous as the saver's tests

class DesktopWindowTest : public XScreenTest {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-desktop");
    ASSERT_NO_FATAL_FAILURE(StartXvfb(kServerWidth, kServerHeight));
  }

  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  // Starts the probe; its dialog's edit begins with `text`.
  ChildProcess& StartProbe(std::vector<std::string> options, const std::string& text = "") {
    EnvironmentChanges environment = ServerEnvironment();
    environment["LC_ALL"] = "C.UTF-8";
    environment["XMODIFIERS"] = std::nullopt;
    options.insert(options.begin(), {"--desktop", "--windir", windir().string()});
    options.push_back("--");
    if (!text.empty()) options.push_back(text);
    return StartRun(PROBE_PATH, options, environment);
  }

  // Waits until the probe's window is up and shows the desktop with the dialog drawn on it.
  std::optional<XWindowPlace> WaitForDesktop(ChildProcess& probe) {
    std::optional<XWindowPlace> window;
    // Looks the window up anew at each poll, since it may appear late. If the probe ends first,
    // the wait stops at once instead of using up the deadline.
    WaitFor(Deadline(), [&] {
      window = client_->find_window("Quarle");
      if (!window || !probe.running()) return !probe.running();
      const ScreenImage shown = Shown(*window);
      const auto desktop = static_cast<std::size_t>(std::ranges::count(shown.pixels, kDesktopColour));
      // The corner shows that the desktop is painted, the count that the dialog is too: more than
      // 5000 pixels must differ from the desktop colour. At 320 x 240, that is 76800 pixels, at
      // most 71799 may have it.
      return shown.at(shown.width - 2, shown.height - 2) == kDesktopColour && desktop + 5000 < shown.pixels.size();
    });
    if (window) {
      // Parks the pointer in the corner, away from the dialog, and gives the window the focus so
      // that the keys pressed later reach it.
      client_->move_pointer_to(window->x + window->width - 5, window->y + window->height - 5);
      client_->focus_window(window->id);
    }
    return window;
  }

  // The pixels the window shows, row by row.
  ScreenImage Shown(const XWindowPlace& window) {
    // Cut out of a capture of the whole screen, so these are the pixels as displayed, after
    // scaling.
    const ScreenImage screen = client_->capture();
    ScreenImage part{window.width, window.height, {}};
    for (int y = 0; y < window.height; ++y)
      for (int x = 0; x < window.width; ++x) part.pixels.push_back(screen.at(window.x + x, window.y + y));
    return part;
  }

  // The probe's report once it has ended: "result N\ntext T\n".
  std::string EndOf(ChildProcess& probe, std::size_t run) {
    // An empty status, when the deadline passes, fails the check just as a non-zero one does. The
    // output is returned either way, so the caller can still compare it.
    const std::optional<int> status = probe.wait_until(Deadline());
    EXPECT_EQ(status, 0) << err_of(run);
    return out_of(run);
  }
};

TEST_F(DesktopWindowTest, TheDesktopIsAWindowOfTheScreensSizeInTheDesktopColourAndClosesLikeOne) {
  ChildProcess& probe = StartProbe({"--scale", "1"});
  const std::optional<XWindowPlace> window = WaitForDesktop(probe);
  ASSERT_TRUE(window) << err_of(0);
  EXPECT_EQ(window->width, 640) << "the default screen";
  EXPECT_EQ(window->height, 480);
  const ScreenImage shown = Shown(*window);
  std::size_t desktop = 0;
  // The comparison adds 1 for a match and 0 otherwise. Of the 307200 pixels more than 153600 must
  // match, but not all.
  for (const uint32_t pixel : shown.pixels) desktop += pixel == kDesktopColour;
  EXPECT_GT(desktop, shown.pixels.size() / 2) << "the desktop around the dialog";
  EXPECT_LT(desktop, shown.pixels.size()) << "and the dialog on it";

  client_->close_window(window->id);
  // Result 2 is the value of IDCANCEL, as if the dialog itself had been cancelled.
  EXPECT_EQ(EndOf(probe, 0), "result 2\ntext \n") << "closing the desktop cancels the dialog";
}

TEST_F(DesktopWindowTest, AWholeScaleShowsEachPixelAsABlock) {
  ChildProcess& plain = StartProbe({"--screen", "320x240", "--scale", "1"});
  const std::optional<XWindowPlace> small = WaitForDesktop(plain);
  ASSERT_TRUE(small) << err_of(0);
  EXPECT_EQ(small->width, 320);
  const ScreenImage one = Shown(*small);
  client_->close_window(small->id);
  // The first program has to be gone before the second starts: both windows are found by the same
  // title.
  EndOf(plain, 0);

  ChildProcess& scaled = StartProbe({"--screen", "320x240", "--scale", "3"});
  const std::optional<XWindowPlace> large = WaitForDesktop(scaled);
  ASSERT_TRUE(large) << err_of(1);
  ASSERT_EQ(large->width, 960);
  ASSERT_EQ(large->height, 720);
  const ScreenImage three = Shown(*large);
  std::size_t smoothed = 0;
  std::size_t moved = 0;  // beside the edit's caret, which blinks
  for (int y = 0; y < three.height; ++y)
    for (int x = 0; x < three.width; ++x) {
      // Compares each pixel with the top left one of its block, so (7, 5) with (6, 3). Any
      // smoothing between blocks would show up as a difference.
      smoothed += three.at(x, y) != three.at(x - x % 3, y - y % 3);
      // Only the top left pixel of a block is compared with the plain picture, (6, 3) with (2, 1),
      // so a changed pixel counts once and not nine times. The limit of 60 leaves room for the
      // caret being on in one picture and off in the other.
      moved += x % 3 == 0 && y % 3 == 0 && three.at(x, y) != one.at(x / 3, y / 3);
    }
  EXPECT_EQ(smoothed, 0u) << "each pixel a block of 3 x 3, nearest neighbour";
  EXPECT_LT(moved, 60u) << "the same picture as at scale 1";
  client_->close_window(large->id);
  EndOf(scaled, 1);
}

TEST_F(DesktopWindowTest, AResizedWindowShowsTheSameScreenCentredWithBlackAroundIt) {
  // The window's pixels are made anew at each size; the screen drawn in them moves along,
  // for the platform draws nothing anew when only the window's size changes.
  ChildProcess& probe = StartProbe({"--screen", "320x240", "--scale", "1"});
  const std::optional<XWindowPlace> window = WaitForDesktop(probe);
  ASSERT_TRUE(window) << err_of(0);
  const ScreenImage before = Shown(*window);
  const auto differing = [&](const ScreenImage& shown, int left, int top) {
    std::size_t count = 0;  // the edit's caret blinks
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x) count += shown.at(left + x, top + y) != before.at(x, y);
    return count;
  };
  client_->resize_window(window->id, 400, 300);
  XWindowPlace larger = *window;
  larger.width = 400;
  larger.height = 300;
  const bool centred = WaitFor(Deadline(), [&] {
    const ScreenImage shown = Shown(larger);
    return AllOf(shown, {0, 0, 400, 30}, 0) && AllOf(shown, {0, 270, 400, 300}, 0) &&
           AllOf(shown, {0, 0, 40, 300}, 0) && AllOf(shown, {360, 0, 400, 300}, 0) && differing(shown, 40, 30) < 60;
  });
  EXPECT_TRUE(centred) << "the screen at 40, 30 in the larger window, black around it";
  client_->resize_window(window->id, 320, 240);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return differing(Shown(*window), 0, 0) < 60; })) << "the window's size again";
  client_->close_window(window->id);
  EndOf(probe, 0);
}

TEST_F(DesktopWindowTest, TheScaleFollowsTheDesktopsDensity) {
  // The density is set before the program starts. 192 dpi is twice 96, so the 400 x 300 screen is
  // shown as 800 x 600.
  client_->set_resources("Xft.antialias:\t1\nXft.dpi:\t192\n");
  ChildProcess& probe = StartProbe({"--screen", "400x300"});
  const std::optional<XWindowPlace> window = WaitForDesktop(probe);
  ASSERT_TRUE(window) << err_of(0);
  EXPECT_EQ(window->width, 800);
  EXPECT_EQ(window->height, 600);
  client_->close_window(window->id);
  EndOf(probe, 0);

  // 288 dpi asks for three times, 1920 x 1440, which exceeds 1400 x 1100; the scale drops to two,
  // giving 1280 x 960.
  client_->set_resources("Xft.dpi:\t288\n");  // three times would not fit on the server's screen
  ChildProcess& large = StartProbe({});
  const std::optional<XWindowPlace> fitted = WaitForDesktop(large);
  ASSERT_TRUE(fitted) << err_of(1);
  EXPECT_EQ(fitted->width, 1280);
  EXPECT_EQ(fitted->height, 960);
  client_->close_window(fitted->id);
  EndOf(large, 1);
}

TEST_F(DesktopWindowTest, UmlautsAndDeadKeysOfAGermanKeyboardArriveAsText) {
  ChildProcess& probe = StartProbe({"--scale", "1"});
  ASSERT_TRUE(WaitForDesktop(probe)) << err_of(0);
  client_->press_keys({"adiaeresis"});
  // A dead key gives no text by itself; it joins with the next key, so this one and "a" arrive as
  // the single letter â.
  client_->press_keys({"dead_circumflex"});
  client_->press_keys({"a"});
  client_->press_keys({"ssharp"});
  client_->press_keys({"Shift_L", "udiaeresis"});
  client_->press_keys({"EuroSign"});
  // Return ends the dialog with result 1, the value of IDOK. The text is expected in UTF-8: ä, â,
  // ß, Ü and the euro sign.
  client_->press_keys({"Return"});
  EXPECT_EQ(EndOf(probe, 0), "result 1\ntext \xC3\xA4\xC3\xA2\xC3\x9F\xC3\x9C\xE2\x82\xAC\n");
}

TEST_F(DesktopWindowTest, TheEditsClipboardIsTheDesktops) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "e" is one.
  ChildProcess& probe = StartProbe({"--scale", "1"},
                                   "Gr\xC3\xBC\xC3\x9F"
                                   "e");
  ASSERT_TRUE(WaitForDesktop(probe)) << err_of(0);
  client_->press_keys({"Control_L", "c"});  // the whole text is selected when the dialog opens
  std::optional<std::string> copied;
  // The program takes over the clipboard some time after the key press, so the text is requested
  // again and again, for up to a second each time. The last answer stays in `copied` for the check
  // below.
  WaitFor(Deadline(), [&] {
    return (copied = client_->clipboard_text(Clock::now() + std::chrono::seconds(1))) && *copied ==
                                                                                             "Gr\xC3\xBC\xC3\x9F"
                                                                                             "e";
  });
  EXPECT_EQ(copied,
            "Gr\xC3\xBC\xC3\x9F"
            "e");

  // The test's client has to own the clipboard before Ctrl+V arrives, or the program would get its
  // own text back.
  client_->offer_clipboard("Ma\xC3\x9F \xE2\x82\xAC");
  client_->press_keys({"Control_L", "v"});
  client_->press_keys({"Return"});
  // The program asks for the clipboard when it takes Ctrl+V; it is answered until the end.
  WaitFor(Deadline(), [&] {
    client_->serve_clipboard();
    return !probe.running();
  });
  // The pasted text directly follows "text ", which shows that it replaced the selected text
  // instead of being added to it.
  EXPECT_NE(out_of(0).find("text Ma\xC3\x9F \xE2\x82\xAC\n"), std::string::npos) << out_of(0) << err_of(0);
}

}  // namespace
}  // namespace screen_test
