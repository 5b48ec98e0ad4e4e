// The SDL host on SDL's own display-less drivers: everything but the pixels reaching a real
// screen can be checked without one.
#include "host/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sstream>
#include <thread>

#include <unistd.h>

#include "host/end_signals.h"
#include "host/key_codes.h"
#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_video_driver.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

// The value-initialised struct leaves the modifier bits zero, so a translation sees nothing but
// the place of the key and the symbol the layout gives it. The two are passed apart because they
// can differ, as in the case of Q's place with the symbol a.
SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  return key;
}

// A code of 0 means that the key has no number, as for Mute. The function keys are numbered in a
// row: F12 is 0x70 + 11 = 0x7B.
TEST(SdlKeys, TranslateToTheKeyNumbersOfTheContract) {
  const std::vector<std::pair<SDL_Keysym, KeyCode>> cases = {
      {Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), keys::enter},
      {Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), keys::enter},
      {Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), keys::escape},
      {Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), keys::back},
      {Keysym(SDL_SCANCODE_F1, SDLK_F1), 0x70},
      {Keysym(SDL_SCANCODE_F12, SDLK_F12), 0x7B},
      {Keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), keys::shift},
      {Keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL), keys::control},
      {Keysym(SDL_SCANCODE_LALT, SDLK_LALT), keys::alt},
      // AltGr, however SDL names it, is no Alt: the text it types is ordinary text.
      {Keysym(SDL_SCANCODE_RALT, SDLK_RALT), 0},
      {Keysym(SDL_SCANCODE_RALT, SDLK_MODE), 0},
      {Keysym(SDL_SCANCODE_MODE, SDLK_MODE), 0},
      {Keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), keys::numpad_0},
      {Keysym(SDL_SCANCODE_KP_7, SDLK_KP_7), keys::numpad_0 + 7},
      // Letters go by the layout: the key in the place of Q types an A on a French keyboard.
      {Keysym(SDL_SCANCODE_Q, SDLK_a), 'A'},
      {Keysym(SDL_SCANCODE_Y, SDLK_z), 'Z'},
      {Keysym(SDL_SCANCODE_0, SDLK_0), '0'},
      {Keysym(SDL_SCANCODE_MUTE, SDLK_MUTE), 0},
  };
  for (const auto& [key, code] : cases) EXPECT_EQ(TranslateKey(key), code) << SDL_GetScancodeName(key.scancode);
}

// The resource's name must be exactly Xft.dpi. Blanks around the name and the value, and a
// carriage return at the end, do no harm. A value that is no number, is zero or is absurdly large
// counts as not given, so a caller gets nullopt and no scale from nonsense.
TEST(SdlDisplayDensity, TheDesktopsXftDpiGivesTheNearestWholeScale) {
  const std::vector<std::pair<const char*, std::optional<float>>> resources = {
      {"Xft.dpi:\t192\n", 192.0f},
      {"Xcursor.size: 24\nXft.antialias:\t1\n  Xft.dpi : 144.5 \r\nXft.hinting: 1\n", 144.5f},
      {"Xft.dpi:\t96", 96.0f},
      {"Xft.dpiX: 192\n", std::nullopt},
      {"*.dpi: 192\n", std::nullopt},
      {"Xft.dpi: many\n", std::nullopt},
      {"Xft.dpi: 0\n", std::nullopt},
      {"Xft.dpi: 1e30\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, dpi] : resources) EXPECT_EQ(XftDpiOf(text), dpi) << text;
  // The scale is the dpi over 96, rounded: 120 gives 1.25 and so 1, 144 gives 1.5 and so 2, 250
  // gives 2.6 and so 3. It never falls below 1 here, though 40 / 96 alone would round to 0.
  const std::vector<std::pair<float, int>> scales = {{96, 1},  {120, 1}, {144, 2}, {192, 2},
                                                     {250, 3}, {288, 3}, {40, 1},  {1, 1}};
  for (const auto& [dpi, scale] : scales) EXPECT_EQ(ScaleForDpi(dpi), scale) << dpi;
}

// A driver without a screen is accepted only when the request names it. Names are compared whole
// and without regard to case, entry by entry in the comma-separated list: "dummyx" does not name
// dummy, while ",dummy," does, its empty entries being passed over.
TEST(SdlVideoDriver, OnlyADriverThatShowsNothingAndIsNotNamedIsRefused) {
  const struct {
    const char* requested;  // SDL_VIDEODRIVER
    const char* driver;     // what SDL took
    bool refused;
  } cases[] = {
      {"", "x11", false},
      {"", "wayland", false},
      {"", "offscreen", true},
      {"", "dummy", true},
      {"x11", "offscreen", true},
      {"offscreen", "offscreen", false},
      {"DUMMY", "dummy", false},
      {"x11,offscreen", "offscreen", false},
      {"wayland,x11", "dummy", true},
      {",dummy,", "dummy", false},
      {"dummyx", "dummy", true},
      {"offscreen", "dummy", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShowsNoScreen(c.driver) && !NamesDriver(c.requested, c.driver), c.refused)
        << "'" << c.requested << "' with " << c.driver;
}

// Only a whole entry goes, in any case of letters, so "waylandx" stays. Empty entries go too:
// "wayland,,x11," becomes "x11", with no stray comma left. A list of nothing but the driver
// becomes empty.
TEST(SdlVideoDriver, ACompositorLeftOutLeavesTheOtherDriversInTheirOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"x11,wayland,kmsdrm,offscreen", "x11,kmsdrm,offscreen"},
      {"Wayland", ""},
      {"wayland,,x11,", "x11"},
      {"x11", "x11"},
      {"waylandx,x11", "waylandx,x11"},
  };
  for (const auto& [list, kept] : cases) EXPECT_EQ(WithoutDriver(list, "wayland"), kept) << list;
}

// Each test gets a fixture and so a host of its own, which keeps focus, pointer and queued events
// from carrying over in the host.
class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts video and audio, so they are set before the window
    // opens. The 1 overwrites a value from the environment, which might otherwise name a real
    // screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWindowOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    host_ = SdlHost::OpenWindow(options, &error);
    ASSERT_TRUE(host_) << error;
  }

  // SDL copies the event into its queue, so a test may change the same struct and push it again. A
  // result other than 1 means the event was filtered out or the queue refused it.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // The deadline is absolute, hence now_ms() + 1000. An event that never comes fails the test
  // after a second and does not hang it.
  InputEvent next() {
    const WaitResult result = host_->wait(host_->now_ms() + 1000);
    EXPECT_EQ(result.kind, WaitResult::Kind::event);
    return result.event;
  }

  std::unique_ptr<SdlHost> host_;
};

TEST_F(SdlHostTest, ThePointerIsKnownOnceTheDriverTellsWhereItIs) {
  EXPECT_FALSE(host_->pointer_position()) << "the dummy driver knows of no pointer before it moves";
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 5;
  motion.motion.y = 6;
  push(motion);
  // The motion must be read from the queue before the position is asked for below.
  EXPECT_EQ(next().kind, Kind::mouse_move);
  const std::optional<Point> pointer = host_->pointer_position();
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->x, 5);
  EXPECT_EQ(pointer->y, 6);
}

TEST_F(SdlHostTest, OpensAScreenOfTheAskedSizeAndPresentsIt) {
  EXPECT_EQ(host_->width(), 64);
  EXPECT_EQ(host_->height(), 48);
  std::vector<uint32_t> pixels(64 * 48, 0x336699);
  // The second rectangle ends at 70 x 50 on a screen of 64 x 48, so only 4 x 8 pixels of it
  // remain. The third ends at -3 and lies wholly outside.
  const Rect rects[] = {{0, 0, 64, 48}, {60, 40, 10, 10}, {-5, -5, 2, 2}};
  host_->present({pixels.data(), 64, 48}, rects);  // rectangles reaching off the screen are cut
  // An empty list of rectangles must be accepted too. This call and the cursor calls after it have
  // no expectation of their own; they are there to be run.
  host_->present({pixels.data(), 64, 48}, {});
  host_->show_cursor(false);
  host_->warp_cursor(10, 10);
  host_->show_cursor(true);
}

TEST_F(SdlHostTest, WaitReturnsAtTheDeadlineOnTheRealClock) {
  const uint64_t deadline = host_->now_ms() + 30;
  EXPECT_EQ(host_->wait(deadline).kind, WaitResult::Kind::timeout);
  EXPECT_GE(host_->now_ms(), deadline);
  EXPECT_EQ(host_->wait(0).kind, WaitResult::Kind::timeout) << "a deadline in the past is due at once";
}

// Everything is queued before the first read, so the expectations below also check that the order
// is kept and that nothing extra comes between.
TEST_F(SdlHostTest, TranslatesKeysTextMouseAndTheEndOfTheSession) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym = Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  push(key);
  key.type = SDL_KEYUP;
  key.key.keysym = Keysym(SDL_SCANCODE_MUTE, SDLK_MUTE);  // a key without a number is left out
  push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The literal is in two pieces because a hex escape takes every hex digit that follows: written
  // together, the b would become part of \xA4. The three bytes are two UTF-8 characters, and one
  // SDL text event must come out as two character events.
  std::strcpy(text.text.text,
              "\xC3\xA4"
              "b");
  push(text);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 7;
  button.button.y = 9;
  push(button);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  // Five pushes give six events: the Mute release gives none, while the text and the button press
  // give two each.
  InputEvent event = next();
  EXPECT_EQ(event.kind, Kind::key_down);
  EXPECT_EQ(event.key, keys::escape);
  event = next();
  EXPECT_EQ(event.kind, Kind::character);
  EXPECT_EQ(event.text, "\xC3\xA4");
  EXPECT_EQ(next().text, "b");
  event = next();
  EXPECT_EQ(event.kind, Kind::mouse_move) << "the button comes where the mouse is";
  EXPECT_EQ(event.x, 7);
  EXPECT_EQ(event.y, 9);
  event = next();
  EXPECT_EQ(event.kind, Kind::button_down);
  EXPECT_EQ(event.button, Button::right);
  EXPECT_EQ(next().kind, Kind::terminate);
}

// An end signal is no request to close, which a program may refuse: it ends the run with
// 128 + its number, and wakes a wait that has no deadline to come.
TEST_F(SdlHostTest, SigtermAndSigintEndTheRunWithTheirNumbers) {
  // 128 + 15 is 143 for SIGTERM, and 128 + 2 is 130 for SIGINT.
  for (const auto& [signal_number, status] : {std::pair{SIGTERM, 143}, {SIGINT, 130}}) {
    // This stands before the sending thread starts, because the default action of both signals
    // would end the test process itself.
    const EndSignals end_signals;
    // The capture makes a copy under the same name, since a structured binding could not be
    // captured directly before C++20.
    std::thread sender([signal_number = signal_number] {
      SDL_Delay(100);  // the wait below has begun
      ::kill(::getpid(), signal_number);
    });
    // Ten minutes in milliseconds, far beyond the sender's delay of 100.
    constexpr uint64_t kLongAfter = 600000;
    const WaitResult result = host_->wait(host_->now_ms() + kLongAfter);
    // Joined before the expectations, because destroying a thread that is still joinable
    // terminates the process.
    sender.join();
    EXPECT_EQ(result.kind, WaitResult::Kind::end) << signal_number;
    EXPECT_EQ(result.exit_code, status);
    EXPECT_LT(host_->now_ms(), kLongAfter) << "the signal woke the wait";
  }
}

// SDL sends SDL_QUIT when its last window is closed. It reaches the program as an input event,
// unlike an end signal, which makes the wait itself return the kind end.
TEST_F(SdlHostTest, AClosedWindowAsksTheProgramToEnd) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_EQ(next().kind, Kind::terminate);
}

// Three focus events give one result. The first loss and the gain are silent, and the short wait
// at the end shows that neither of them left an event behind the deactivation.
TEST_F(SdlHostTest, LosingTheFocusItHadDeactivates) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // never had it: nothing to lose
  push(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  EXPECT_EQ(next().kind, Kind::deactivate);
  EXPECT_EQ(host_->wait(host_->now_ms() + 20).kind, WaitResult::Kind::timeout);
}

// Four focus events give two results: the loss deactivates and the gain after it activates. The
// first gain and the repeated one change nothing, as the closing timeout shows.
TEST_F(SdlHostTest, GainingTheFocusBackActivatesOnlyAfterADeactivation) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;  // the first time: the program is active already
  push(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  push(focus);  // once more, without a loss between: nothing
  EXPECT_EQ(next().kind, Kind::deactivate);
  EXPECT_EQ(next().kind, Kind::activate);
  EXPECT_EQ(host_->wait(host_->now_ms() + 20).kind, WaitResult::Kind::timeout);
}

TEST_F(SdlHostTest, StoppedSamplesAreNoLongerRead) {
  // Each sound's samples are freed right after stop_sound(): a read behind it would be a
  // use after free, which the sanitizer build catches.
  for (int round = 0; round < 20; ++round) {
    // On the heap, so that reset() really frees the memory and a late read can be noticed. At
    // 22050 one-byte samples a second, 4096 last about 186 ms, so the sound is far from over when
    // it is cut off.
    auto samples = std::make_unique<std::vector<uint8_t>>(4096, static_cast<uint8_t>(round * 10));
    host_->play_sound({*samples, 22050, 1, 8});
    // Without an open device nothing would read the samples, and the test would pass without
    // proving anything.
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "dummy") << "the sound reached an audio device";
    auto replacement = std::make_unique<std::vector<uint8_t>>(2048, 0x90);
    host_->play_sound({*replacement, 22050, 1, 8});  // cuts the first one off at once
    // The second play_sound() must already have let go of the first buffer, since it is freed
    // while the replacement plays.
    samples.reset();
    // Gives the audio thread a chance to start on the replacement before it is stopped.
    SDL_Delay(2);
    host_->stop_sound();
    replacement.reset();
  }
}

TEST(SdlVideoDriver, WaylandIsTakenWhereSdlWouldTakeIt) {
  // The request is SDL's comma-separated list, and an empty one means SDL's own order. The two
  // middle flags are what the probes answer: whether an X display opens, and whether the
  // compositor has a seat.
  struct Case {
    const char* requested;
    bool x_opens;
    bool seat;
    bool wayland;
  };
  const Case cases[] = {
      {"", false, true, true},    // SDL's order: no X display, then Wayland
      {"", true, true, false},    // X11 comes first
      {"", false, false, false},  // a compositor without a seat is left out
      {"wayland", true, true, true},
      {"WAYLAND", true, true, true},
      {"x11", false, true, false},
      {"x11,wayland", false, true, true},
      {"x11,wayland", true, true, false},
      {"wayland,x11", true, false, false},
      {"dummy,wayland", false, true, false},  // a driver of SDL's own starts first
      {"kmsdrm", false, true, false},
      {",wayland", false, true, true},
  };
  for (const Case& c : cases) {
    int x_asked = 0;
    // The probes are passed as functions so that they run only when the answer depends on them.
    // The X probe counts its calls and then, by the comma operator, returns the case's answer.
    const bool wayland = SdlWouldTakeWayland(
        c.requested, [&] { return ++x_asked, c.x_opens; }, [&] { return c.seat; });
    EXPECT_EQ(wayland, c.wayland) << "'" << c.requested << "' x " << c.x_opens << " seat " << c.seat;
    // With Wayland alone in the request, opening an X display could not change the outcome, so the
    // probe must not run at all.
    if (std::string_view(c.requested) == "wayland") {
      EXPECT_EQ(x_asked, 0) << "X asked though not named";
    }
  }
}

}  // namespace
}  // namespace host
