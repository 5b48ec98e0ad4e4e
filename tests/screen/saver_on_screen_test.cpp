// The built quarle on a real X screen (an Xvfb of each test's own) through the SDL host:
// the pointer, the keyboard and the signals that a user and a desktop give it, and what the
// X server then shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_screen_test.h"
#include "tests/support/saver_image.h"

namespace screen_test {
namespace {

using std::chrono::seconds;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Generous: the sanitizer build on a busy machine is slow to start; no test waits this long
// when all is well.
constexpr auto kDeadline = seconds(30);

constexpr Box kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

class SaverOnScreenTest : public XScreenTest {
 protected:
  void SetUp() override {
    MakeScratchFolder("quarle-screen");
    std::ofstream(windir() / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(kImageWidth, kImageHeight);
    std::ofstream(windir() / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string() << "\r\nSound=0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartXvfb(kScreenWidth, kScreenHeight));
  }

  // Starts quarle on the test's X server; `changes` go on top of the environment it gets.
  ChildProcess& StartQuarle(std::vector<std::string> args, EnvironmentChanges changes = {}) {
    EnvironmentChanges environment = ServerEnvironment();
    for (auto& [variable, value] : changes) environment[variable] = value;
    args.insert(args.begin(), {"--windir", windir().string(), "--trace", next_run_file(".jsonl").string()});
    return StartRun(QUARLE_PATH, args, environment);
  }

  static Clock::time_point Deadline() { return Clock::now() + kDeadline; }

  // Waits until `area` of the screen shows the saver's picture; false at once when the
  // saver ends first.
  bool WaitForSaverPicture(ChildProcess& saver, const Box& area = kWholeScreen) {
    bool shown = false;
    WaitFor(Deadline(),
            [&] { return (shown = SaverPicture(client_->capture(), area).has_value()) || !saver.running(); });
    return shown;
  }

  // Waits until the image has been seen in `moves` more places: the saver has gone round
  // its loop, and taken every input that came before, since the call. The image shows
  // `scale` times its size where the screen is scaled.
  bool WaitForImageMoves(ChildProcess& saver, int moves, const Box& area = kWholeScreen, double scale = 1) {
    std::optional<Box> last = SaverPicture(client_->capture(), area, scale);
    int seen = 0;
    WaitFor(Deadline(), [&] {
      const std::optional<Box> now = SaverPicture(client_->capture(), area, scale);
      if (now && now != last) {
        ++seen;
        last = now;
      }
      return seen >= moves || !saver.running();
    });
    return seen >= moves;
  }

  // The desktop, which the test's server paints white, is back.
  bool WaitForDesktop() {
    return WaitFor(Deadline(), [&] {
      const ScreenImage screen = client_->capture();
      return !screen.pixels.empty() &&
             std::ranges::all_of(screen.pixels, [](uint32_t pixel) { return pixel == 0xFFFFFF; });
    });
  }
};

TEST_F(SaverOnScreenTest, WhereverThePointerIsTheSaverShowsTheImageWithTheCursorHiddenUntilAKey) {
  const std::pair<int, int> places[] = {{0, 0}, {kScreenWidth - 1, kScreenHeight - 1}, {100, 400}};
  for (const auto& [x, y] : places) {
    SCOPED_TRACE("pointer at " + std::to_string(x) + ", " + std::to_string(y));
    client_->move_pointer_to(x, y);
    ASSERT_EQ(client_->pointer(), std::make_pair(x, y));
    ASSERT_TRUE(client_->cursor_visible()) << "the desktop's cursor before the start";
    ChildProcess& saver = StartQuarle({"/s"});
    ASSERT_TRUE(WaitForSaverPicture(saver)) << "the saver never covered the screen with its image";
    EXPECT_TRUE(WaitFor(Deadline(), [&] { return !client_->cursor_visible(); })) << "the cursor over the saver";
    ASSERT_TRUE(WaitForImageMoves(saver, 3));
    ASSERT_TRUE(saver.running()) << "the pointer's place at the start ended the saver";
    client_->press_key("space");
    EXPECT_EQ(saver.wait_until(Deadline()), 0);
    EXPECT_TRUE(WaitForDesktop());
    EXPECT_TRUE(client_->cursor_visible()) << "the cursor once the saver is gone";
    EXPECT_EQ(err_of(runs_.size() - 1), "");
  }
}

TEST_F(SaverOnScreenTest, ThreePixelsOfMovementKeepTheSaverAndTheFourthEndsIt) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> moves;  // from the start, each but the last keeps the saver
  } cases[] = {
      {"3 to the right, then 1 down", {{3, 0}, {3, 1}}},
      {"4 at once, up and to the left", {{-2, -2}}},
      {"1 pixel at a time", {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
  };
  constexpr int kStartX = 50;
  constexpr int kStartY = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    client_->move_pointer_to(kStartX, kStartY);
    ChildProcess& saver = StartQuarle({"/s"});
    ASSERT_TRUE(WaitForSaverPicture(saver));
    for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) {
      client_->move_pointer_to(kStartX + c.moves[i].first, kStartY + c.moves[i].second);
      ASSERT_TRUE(WaitForImageMoves(saver, 2));
      ASSERT_TRUE(saver.running()) << "ended by move " << i + 1;
    }
    client_->move_pointer_to(kStartX + c.moves.back().first, kStartY + c.moves.back().second);
    EXPECT_EQ(saver.wait_until(Deadline()), 0);
    EXPECT_TRUE(WaitForDesktop());
  }
}

// The pointer's place is on the display, not in the window: a saver window that moves under
// a still pointer (as a window manager places it) moves no pointer, and a nudge after it
// moves it by the nudge alone.
TEST_F(SaverOnScreenTest, AWindowMovedUnderAStillPointerMovesThePointerNot) {
  constexpr int kStartX = 200;
  constexpr int kStartY = 150;
  client_->move_pointer_to(kStartX, kStartY);
  ChildProcess& saver = StartQuarle({"/s"});
  ASSERT_TRUE(WaitForSaverPicture(saver));
  const std::optional<XWindowPlace> window = client_->find_window("Quarle");
  ASSERT_TRUE(window);
  client_->move_window(window->id, 40, 30);
  ASSERT_TRUE(WaitFor(Deadline(), [&] {
    const std::optional<XWindowPlace> moved = client_->find_window("Quarle");
    return moved && moved->x == 40 && moved->y == 30;
  }));
  constexpr Box kInTheWindow{40, 30, kScreenWidth, kScreenHeight};
  ASSERT_TRUE(WaitForImageMoves(saver, 2, kInTheWindow));
  client_->move_pointer_to(kStartX + 1, kStartY);
  ASSERT_TRUE(WaitForImageMoves(saver, 2, kInTheWindow) && saver.running())
      << "a nudge of 1 pixel in a window moved by 40 ended the saver: " << trace_of(last_run());
  client_->move_pointer_to(kStartX + 4, kStartY);
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
  const std::string reason = "close request: movement from " + std::to_string(kStartX) + "," + std::to_string(kStartY) +
                             " to " + std::to_string(kStartX + 4) + "," + std::to_string(kStartY);
  EXPECT_NE(trace_of(last_run()).find(reason), std::string::npos) << trace_of(last_run());
}

TEST_F(SaverOnScreenTest, AScreenOfAnotherSizeIsShownAsLargeAsItFitsAndTheImageMovesWithoutTrails) {
  // 256 x 200 on 640 x 480: 2.4 display pixels to a screen pixel, with black at the sides.
  // Each step shows only where the image was and is; a scaled part that missed a pixel
  // of the old place would leave a trail, and the screen would never again be black with
  // one image on it.
  constexpr int kShownWidth = 614;
  constexpr Box kSides[] = {{0, 0, (kScreenWidth - kShownWidth) / 2, kScreenHeight},
                            {(kScreenWidth + kShownWidth) / 2 + 1, 0, kScreenWidth, kScreenHeight}};
  client_->move_pointer_to(300, 200);
  ChildProcess& saver = StartQuarle({"--screen", "256x200", "--x", "100", "--y", "60", "/s"});  // away from the edges
  constexpr double kScale = 2.4;
  std::optional<Box> picture;
  ASSERT_TRUE(WaitFor(Deadline(), [&] {
    return (picture = SaverPicture(client_->capture(), kWholeScreen, kScale)) || !saver.running();
  })) << err_of(0);
  ASSERT_TRUE(picture) << err_of(0);
  EXPECT_NEAR(picture->right - picture->left, kImageWidth * 12 / 5, 1);
  EXPECT_NEAR(picture->bottom - picture->top, kImageHeight * 12 / 5, 1);
  ASSERT_TRUE(WaitForImageMoves(saver, 5, kWholeScreen, kScale)) << "the image did not move cleanly";
  const ScreenImage screen = client_->capture();
  for (const Box& side : kSides) EXPECT_TRUE(AllOf(screen, side, 0)) << "the sides are black";
  // The pointer counts in the screen's pixels: 6 display pixels are less than 4 of those.
  client_->move_pointer_to(306, 200);
  ASSERT_TRUE(WaitForImageMoves(saver, 2, kWholeScreen, kScale));
  ASSERT_TRUE(saver.running()) << "6 display pixels of movement ended the saver";
  client_->move_pointer_to(312, 200);
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
}

// A signal ends the saver with 128 + its number, never with the 0 of a saver that the user
// ended, and gives the desktop back as any end does.
TEST_F(SaverOnScreenTest, SigtermEndsTheSaverCleanly) {
  client_->move_pointer_to(600, 20);
  ChildProcess& saver = StartQuarle({"/s"});
  ASSERT_TRUE(WaitForSaverPicture(saver));
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Deadline()), 143);
  EXPECT_TRUE(WaitForDesktop());
  EXPECT_TRUE(client_->cursor_visible());
  EXPECT_EQ(err_of(0), "");
  EXPECT_NE(trace_of(0).find("\"ev\": \"exit\", \"code\": 143}\n"), std::string::npos) << trace_of(0);
}

// On a machine without a sound card, libasound wrote a dozen lines to the terminal at the
// first bounce. ALSA_CARD names a card that no machine has, so the test plays nothing on
// one that has cards; its complaints belong in the trace.
TEST_F(SaverOnScreenTest, WithoutASoundCardTheSoundLibrarySaysNothingOnTheTerminal) {
  client_->move_pointer_to(300, 200);
  ChildProcess& saver = StartQuarle({"--sound", "/s"}, {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "31"}});
  ASSERT_TRUE(WaitForSaverPicture(saver)) << err_of(0);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return trace_of(0).find("\"from\": \"alsa\"") != std::string::npos; }))
      << "libasound never complained of the missing card:\n"
      << trace_of(0);
  client_->press_key("space");
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
  EXPECT_NE(trace_of(0).find("\"ev\": \"sound\", \"op\": \"play\""), std::string::npos) << "no bounce sounded";
  EXPECT_EQ(err_of(0), "");
}

// A named pipe as the image once held the saver in open() for ever: a black screen that
// no key dismissed. It is refused at once with the library's box and the saver's, after
// which the black saver ends on a key as any does.
TEST_F(SaverOnScreenTest, ANamedPipeAsTheImageIsRefusedAndTheSaverStillEndsOnAKey) {
  const std::filesystem::path pipe = windir() / "pipe.bmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(windir() / "control.ini", std::ios::binary)
      << "[ScreenSaver.Quarle]\r\nFileName=" << pipe.string() << "\r\nSound=0\r\n";
  client_->move_pointer_to(kScreenWidth / 2, kScreenHeight / 2);  // over the boxes, which take the keys
  ChildProcess& saver = StartQuarle({"/s"});
  const auto boxes = [&] {
    std::size_t count = 0;
    for (std::size_t at = trace_of(0).find("\"ev\": \"box\""); at != std::string::npos;
         at = trace_of(0).find("\"ev\": \"box\"", at + 1))
      ++count;
    return count;
  };
  ASSERT_TRUE(WaitFor(Deadline(), [&] { return boxes() >= 1 || !saver.running(); })) << "held in open()";
  EXPECT_NE(trace_of(0).find("Fehler beim \xC3\x96"
                             "ffnen der Datei!"),
            std::string::npos)
      << trace_of(0);
  // Each box is answered with Return; then the black saver ends on the next key.
  ASSERT_TRUE(WaitFor(Deadline(), [&] {
    client_->press_key("Return");
    return trace_of(0).find("\"ev\": \"exit\"") != std::string::npos || !saver.running();
  }));
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
  EXPECT_EQ(boxes(), 2u) << trace_of(0);
  EXPECT_NE(trace_of(0).find("keine g\xC3\xBCltige Bild-Datei!"), std::string::npos) << trace_of(0);
}

TEST_F(SaverOnScreenTest, TheCursorIsHiddenOnlyOverTheSaver) {
  // A saver in a window of 320 x 240 in the middle of the screen, the pointer outside it.
  constexpr Box kWindow{160, 120, 480, 360};
  client_->move_pointer_to(10, 10);
  ChildProcess& saver = StartQuarle({"--window", "--screen", "320x240", "/s"});
  ASSERT_TRUE(WaitForSaverPicture(saver, kWindow)) << "the saver's window never showed the image";
  ASSERT_TRUE(WaitForImageMoves(saver, 2, kWindow));
  EXPECT_TRUE(client_->cursor_visible()) << "the cursor outside the saver's window";
  ASSERT_TRUE(saver.running());
  saver.send(SIGTERM);
  EXPECT_EQ(saver.wait_until(Deadline()), 143);
}

TEST_F(SaverOnScreenTest, ASecondSaverEndsAtOnceAndTheFirstRunsOn) {
  const struct {
    const char* what;
    std::optional<std::string> runtime_dir;
    std::filesystem::path lock_dir;
  } cases[] = {
      {"lock in XDG_RUNTIME_DIR", runtime_dir().string(), runtime_dir()},
      {"lock in the Windows directory", std::nullopt, windir()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EnvironmentChanges environment{{"XDG_RUNTIME_DIR", c.runtime_dir}};
    ChildProcess& first = StartQuarle({"/s"}, environment);
    ASSERT_TRUE(WaitForSaverPicture(first));
    EXPECT_TRUE(std::filesystem::exists(c.lock_dir / "quarle-saver.lock"));
    const std::size_t second_run = runs_.size();
    ChildProcess& second = StartQuarle({"/s"}, environment);
    EXPECT_EQ(second.wait_until(Deadline()), 0);
    EXPECT_EQ(err_of(second_run), "");
    ASSERT_TRUE(WaitForImageMoves(first, 2));
    ASSERT_TRUE(first.running()) << "the second saver ended the first";

    // However the first one ends, its lock goes with it.
    first.send(SIGKILL);
    first.wait_until(Deadline());
    ChildProcess& third = StartQuarle({"/s"}, environment);
    ASSERT_TRUE(WaitForImageMoves(third, 2)) << "a saver after the first one's end did not run";
    client_->press_key("Escape");
    EXPECT_EQ(third.wait_until(Deadline()), 0);
    EXPECT_TRUE(WaitForDesktop());
  }
}

// The smallest box around the pixels of `colour`; nothing when there are none.
std::optional<Box> BoxOf(const ScreenImage& screen, const std::function<bool(uint32_t)>& wanted) {
  Box box{screen.width, screen.height, 0, 0};
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (wanted(screen.at(x, y)))
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  if (box.left >= box.right) return std::nullopt;
  return box;
}

// Asks every top-level window that takes WM_DELETE_WINDOW to close, as a window manager's
// close button does.
void CloseTopLevelWindows(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  ASSERT_NE(display, nullptr);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    Atom* offered = nullptr;
    int offered_count = 0;
    if (!XGetWMProtocols(display, children[i], &offered, &offered_count)) continue;
    if (std::find(offered, offered + offered_count, delete_window) != offered + offered_count) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(delete_window);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, children[i], False, NoEventMask, &event);
    }
    XFree(offered);
  }
  if (children != nullptr) XFree(children);
  XCloseDisplay(display);
}

// "quarle /c" shows the configuration dialog, light grey, in the middle of its window;
// Return stores the settings and closing the window cancels, each with status 1.
TEST_F(SaverOnScreenTest, TheConfigurationDialogStoresOnReturnAndClosingItsWindowCancels) {
  const std::string settings = ReadText(windir() / "control.ini");
  for (const bool close_window : {true, false}) {
    SCOPED_TRACE(close_window ? "closing the window" : "Return");
    client_->move_pointer_to(5, 5);
    ChildProcess& dialog = StartQuarle({"--desktop", "--screen", "480x400", "/c"});
    std::optional<Box> grey, window;
    ASSERT_TRUE(WaitFor(Deadline(), [&] {
      const ScreenImage screen = client_->capture();
      grey = BoxOf(screen, [](uint32_t pixel) { return pixel == 0xC0C0C0; });
      window = BoxOf(screen, [](uint32_t pixel) { return pixel != 0xFFFFFF; });
      return (grey && grey->right - grey->left > 300) || !dialog.running();
    })) << "no light grey dialog appeared";
    ASSERT_TRUE(window);
    EXPECT_EQ(window->right - window->left, 480);
    EXPECT_EQ(window->bottom - window->top, 400);
    const int grey_centre_x = (grey->left + grey->right) / 2 - window->left;
    EXPECT_NEAR(grey_centre_x, 240, 4) << "the dialog is centred across its window";
    if (close_window) {
      CloseTopLevelWindows(display());
    } else {
      client_->press_key("Return");
    }
    EXPECT_EQ(dialog.wait_until(Deadline()), 1);
    const std::string after = ReadText(windir() / "control.ini");
    if (close_window) {
      EXPECT_EQ(after, settings) << "nothing written";
    } else {
      EXPECT_NE(after.find("Speed=50\r\nxPosition=65426\r\n"), std::string::npos) << after;
      EXPECT_NE(after.find("PWProtected=0\r\n"), std::string::npos) << after;
    }
    EXPECT_TRUE(WaitForDesktop());
  }
}

// A save that the file cannot take is told in a box on the screen, over the dialog, that
// waits for the user; the folder that the settings' symlink names is not made.
TEST_F(SaverOnScreenTest, ASaveThatFailsShowsItsBoxOverTheDialog) {
  std::filesystem::remove(windir() / "control.ini");
  std::filesystem::create_symlink(scratch_ / "gone" / "control.ini", windir() / "control.ini");
  client_->move_pointer_to(5, 5);
  ChildProcess& dialog = StartQuarle({"--desktop", "--screen", "480x400", "/c"});
  ASSERT_TRUE(WaitFor(Deadline(), [&] {
    const std::optional<Box> grey = BoxOf(client_->capture(), [](uint32_t pixel) { return pixel == 0xC0C0C0; });
    return (grey && grey->right - grey->left > 300) || !dialog.running();
  })) << "no light grey dialog appeared";
  const ScreenImage before = client_->capture();
  client_->press_key("Return");
  ASSERT_TRUE(WaitFor(Deadline(), [&] {
    return trace_of(0).find("\"caption\": \"Fehler beim Speichern\"") != std::string::npos || !dialog.running();
  })) << trace_of(0);
  EXPECT_TRUE(dialog.running()) << "the box waits for the user";
  EXPECT_NE(trace_of(0).find("ihr Ordner fehlt."), std::string::npos) << trace_of(0);
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return client_->capture().pixels != before.pixels; })) << "the box is shown";
  client_->press_key("Return");
  EXPECT_EQ(dialog.wait_until(Deadline()), 1);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "gone"));
}

// A message box in the middle of the saver's black screen: the smallest box around all that
// is not black, holding the box's white background with dark letters on it.
std::optional<Box> MessageBoxPicture(const ScreenImage& screen) {
  if (screen.pixels.empty() || screen.at(0, 0) != 0) return std::nullopt;
  const std::optional<Box> drawn = BoxOf(screen, [](uint32_t pixel) { return pixel != 0; });
  const std::optional<Box> white = BoxOf(screen, [](uint32_t pixel) { return pixel == 0xFFFFFF; });
  if (!drawn || !white || white->right - white->left < 100 || white->bottom - white->top < 30) return std::nullopt;
  bool letters = false;
  for (int y = white->top; y < white->bottom && !letters; ++y)
    for (int x = white->left; x < white->right && !letters; ++x) letters = screen.at(x, y) == 0;
  return letters ? drawn : std::nullopt;
}

TEST_F(SaverOnScreenTest, WithoutAnImageTheSaverShowsItsBoxUntilReturnAndThenRuns) {
  std::ofstream(windir() / "control.ini", std::ios::binary) << "[ScreenSaver.Quarle]\r\nSound=0\r\n";
  client_->move_pointer_to(5, 5);
  ChildProcess& saver = StartQuarle({"/s"});
  std::optional<Box> box;
  WaitFor(Deadline(), [&] { return (box = MessageBoxPicture(client_->capture())).has_value() || !saver.running(); });
  ASSERT_TRUE(box) << "no message box appeared; " << err_of(0);
  EXPECT_LE(std::abs(box->left + box->right - kScreenWidth), 1) << "centred across";
  EXPECT_LE(std::abs(box->top + box->bottom - kScreenHeight), 1) << "centred down";
  ASSERT_TRUE(saver.running());

  client_->press_key("Return");
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return AllOf(client_->capture(), kWholeScreen, 0); }))
      << "the box did not give way to the saver's black window";
  ASSERT_TRUE(saver.running()) << "Return ended the saver instead of closing the box";
  client_->press_key("space");
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
  EXPECT_TRUE(WaitForDesktop());
  EXPECT_NE(trace_of(0).find("\"ev\": \"enddialog\", \"id\": null, \"result\": 1}"), std::string::npos) << trace_of(0);
  EXPECT_EQ(err_of(0), "");
}

// A dialog over the saver's black screen: the smallest box around all that is neither black
// nor the image, large enough to hold the prompt's controls.
std::optional<Box> DialogPicture(const ScreenImage& screen) {
  const std::optional<Box> drawn =
      BoxOf(screen, [](uint32_t pixel) { return pixel != 0 && pixel != testing_support::kImageColour; });
  if (!drawn || drawn->right - drawn->left < 150 || drawn->bottom - drawn->top < 80) return std::nullopt;
  return drawn;
}

// With protection on, input brings up the password prompt over the saver, with the cursor
// to type by; only the right password ends the saver.
TEST_F(SaverOnScreenTest, AProtectedSaverAsksForThePasswordOverItsPicture) {
  std::ofstream(windir() / "control.ini", std::ios::binary)
      << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / "image.bmp").string()
      << "\r\nSound=0\r\nPWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=w@$4@y\r\n";
  client_->move_pointer_to(kScreenWidth / 2, kScreenHeight / 2);
  ChildProcess& saver = StartQuarle({"/s"});
  ASSERT_TRUE(WaitForSaverPicture(saver)) << err_of(0);

  client_->press_key("space");
  std::optional<Box> prompt;
  WaitFor(Deadline(), [&] { return (prompt = DialogPicture(client_->capture())).has_value() || !saver.running(); });
  ASSERT_TRUE(prompt) << "no prompt appeared; " << err_of(0);
  EXPECT_LE(std::abs(prompt->left + prompt->right - kScreenWidth), 2) << "centred across";
  EXPECT_LE(std::abs(prompt->top + prompt->bottom - kScreenHeight), 2) << "centred down";
  EXPECT_TRUE(WaitFor(Deadline(), [&] { return client_->cursor_visible(); })) << "the cursor over the prompt";
  ASSERT_TRUE(saver.running()) << "the key ended a protected saver";

  for (const char* key : {"q", "u", "a", "r", "l", "e", "Return"}) client_->press_key(key);
  EXPECT_EQ(saver.wait_until(Deadline()), 0);
  EXPECT_TRUE(WaitForDesktop());
}

}  // namespace
}  // namespace screen_test
