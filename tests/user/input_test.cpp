// Mouse and keyboard input turned into messages; the cursor.
#include "user/input.h"
#include "host/headless/script_parser.h"
#include "platform/run_state.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using InputTest = UserTest;

// A character event carries only text, in UTF-8; the key that made it is reported by separate Key
// events around it.
host::InputEvent Typed(const char* utf8) {
  host::InputEvent event;
  event.kind = host::InputEvent::Kind::character;
  event.text = utf8;
  return event;
}

TEST_F(InputTest, WindowAppearingOrMovingUnderTheCursorHearsAMouseMove) {
  // The window fills the 640 by 480 screen, so the cursor at the centre lies over it as soon as it
  // appears.
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Pump();
  EXPECT_EQ(Take({WM_SETCURSOR, WM_MOUSEMOVE}),
            (std::vector<Recorded>{{hwnd, WM_SETCURSOR, hwnd}, {hwnd, WM_MOUSEMOVE, 0}}));
  MSG msg;
  Pump();
  EXPECT_TRUE(Take({WM_MOUSEMOVE}).empty()) << "nothing changed, nothing more";
  // The cursor rests at (320, 240) while the window's left edge goes to 10, so the client position
  // becomes 320 - 10 = 310 across and stays 240 down.
  MoveWindow(hwnd, 10, 0, 630, 480, TRUE);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(msg.lParam, MAKELONG(310, 240)) << "the cursor's new place in the window";
  // With the window's left edge still at 10, screen x 100 is client x 90.
  SetCursorPos(100, 50);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "the program moved the cursor";
  EXPECT_EQ(msg.lParam, MAKELONG(90, 50));
  SetCursorPos(320, 240);
  // Takes the move made by putting the cursor back at the centre; left in the queue, it could be
  // taken for the one the new window causes.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  // Covers x 300 to 349 and y 200 to 249, and so the cursor. The move goes to this window, at 320
  // - 300 = 20 and 240 - 200 = 40.
  const HWND above = Create(WS_POPUP | WS_VISIBLE, 300, 200, 50, 50);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, above);
  EXPECT_EQ(msg.lParam, MAKELONG(20, 40));
  DestroyWindow(above);
  DestroyWindow(hwnd);
}

TEST_F(InputTest, CursorStartsAtTheCentreAndStaysOnTheScreen) {
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 320);
  EXPECT_EQ(at.y, 240);
  // Each coordinate is limited on its own: (-5, 10) becomes (0, 10), with y untouched, and (700,
  // 500) becomes (639, 479), the last pixel. That pixel itself, the last case, is kept as it is.
  const struct {
    INT x, y, expected_x, expected_y;
  } cases[] = {{100, 100, 100, 100}, {-5, 10, 0, 10}, {700, 500, 639, 479}, {639, 479, 639, 479}};
  // Records each place the host is told to move its pointer to. The expected list holds the
  // limited coordinates, and (639, 479) twice: a call that leaves the cursor where it is still
  // reaches the host.
  struct WarpRecordingHost : host::HeadlessHost {
    std::vector<std::pair<int, int>> warps;
    void warp_cursor(int x, int y) override { warps.emplace_back(x, y); }
  } warp_host;
  host::Install(&warp_host);
  std::vector<std::pair<int, int>> expected_warps;
  for (const auto& c : cases) {
    SetCursorPos(c.x, c.y);
    GetCursorPos(&at);
    EXPECT_EQ(at.x, c.expected_x);
    EXPECT_EQ(at.y, c.expected_y);
    expected_warps.emplace_back(c.expected_x, c.expected_y);
  }
  // The fixture's host returns before the input below is pumped and before warp_host, a local
  // object, ends.
  host::Install(&host_);
  EXPECT_EQ(warp_host.warps, expected_warps) << "the host moves the cursor where the program put it";
  // The limits hold for a pointer reported by the host too: 900 becomes 639 and -3 becomes 0.
  Input(0, MoveTo(900, -3));
  Pump();
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 639);
  EXPECT_EQ(at.y, 0);
}

// One case: a reported pointer place and the cursor place it must lead to, which differ when the
// pointer is off the screen.
struct PointerAtStart {
  host::Point pointer;  // where the host says the pointer is
  POINT cursor;         // where the cursor starts
};

// Adds a parameter to the common fixture; each value below runs as a test of its own, with a fresh
// fixture and so a cursor that has not moved yet.
class CursorStartTest : public UserTest, public ::testing::WithParamInterface<PointerAtStart> {};

TEST_P(CursorStartTest, CursorStartsWhereTheHostsPointerIsAndAWindowAppearingThereHearsIt) {
  // Placed before the first window and the first cursor query, so that nothing has used another
  // start place.
  host_.place_pointer(GetParam().pointer);
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  // The popup's client area begins at the screen's corner, so client and screen coordinates are
  // the same here.
  EXPECT_EQ(msg.lParam, MAKELONG(GetParam().cursor.x, GetParam().cursor.y));
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x, GetParam().cursor.x);
  EXPECT_EQ(at.y, GetParam().cursor.y);
  DestroyWindow(hwnd);
}

// Two places on the screen are taken as they are; (-20, 900) is off it both ways and gives (0,
// 479).
INSTANTIATE_TEST_SUITE_P(Places, CursorStartTest,
                         ::testing::Values(PointerAtStart{{10, 470}, {10, 470}}, PointerAtStart{{639, 0}, {639, 0}},
                                           PointerAtStart{{-20, 900}, {0, 479}}));

// A host that learns where the pointer is only when it enters a window (Wayland): its first
// report is where the cursor starts. A window appearing under the guessed centre hears of
// no move, so that the first WM_MOUSEMOVE is at the pointer's real place.
TEST_F(InputTest, WhereTheHostFindsThePointerOnEntryItsFirstReportIsTheFirstMove) {
  struct FindsPointerOnEntry : host::HeadlessHost {
    bool finds_pointer_on_entry() override { return true; }
  } entry_host;
  host::Install(&entry_host);
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Pump();
  EXPECT_TRUE(Take({WM_MOUSEMOVE}).empty()) << "a move at a place that nobody reported";
  // Queued on entry_host itself, as that is the host installed for this test.
  entry_host.queue_input(0, MoveTo(500, 300));
  Pump();
  EXPECT_EQ(Take({WM_MOUSEMOVE}), (std::vector<Recorded>{{hwnd, WM_MOUSEMOVE, 0}}));
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 500);
  EXPECT_EQ(at.y, 300);
  // The cursor stays at (500, 300) while the window moves under it, which now causes one move
  // message, as on a host that knew the place from the start.
  MoveWindow(hwnd, 10, 0, 630, 480, TRUE);
  Pump();
  EXPECT_EQ(Take({WM_MOUSEMOVE}).size(), 1u) << "once found, the cursor is as any other";
  DestroyWindow(hwnd);
  // Puts the fixture's host back while entry_host still exists, so that no later call reaches an
  // object that has ended.
  host::Install(&host_);
}

TEST_F(InputTest, SetCursorNullHidesTheCursorOnTheHost) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  // The cursor is taken away from inside WM_SETCURSOR, and nullopt then lets the message go on its
  // usual way. The host still shows the cursor until Pump() delivers that message.
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SETCURSOR) SetCursor(0);
    return std::nullopt;
  };
  EXPECT_TRUE(host_.cursor_visible());
  Pump();
  EXPECT_FALSE(host_.cursor_visible());
  // Cleared before the arrow is set; otherwise another WM_SETCURSOR would hide it again.
  answer = nullptr;
  SetCursor(LoadCursor(0, IDC_ARROW));
  EXPECT_TRUE(host_.cursor_visible());
  // ShowCursor counts, and the cursor shows while the count is zero or more: FALSE takes it from 0
  // to -1 and hides it, TRUE brings it back to 0. The arrow set above need not be set again.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(host_.cursor_visible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(host_.cursor_visible());
  DestroyWindow(hwnd);
}

TEST_F(InputTest, KeysBecomeKeyAndSystemKeyMessages) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // Without this answer the SC_CLOSE in the middle of the sequence would close the window, and the
  // later keys would have nowhere to go.
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SYSCOMMAND) return 0;  // recorded, not acted on
    return std::nullopt;
  };
  Pump();
  Take();
  // clang-format off
  const std::vector<host::InputEvent> events{
      Key('A', true),        Typed("a"),           Key('A', false),       Key(VK_RETURN, true),
      Key(VK_RETURN, false), Key(VK_MENU, true),   Key(0x73, true),       Key(0x73, false),
      Key(VK_ESCAPE, true),  Key(VK_ESCAPE, false), Key(VK_SHIFT, true),  Key(VK_ESCAPE, true),
      Key(VK_ESCAPE, false), Key(VK_SHIFT, false), Key('X', true),        Key('X', false),
      Key(VK_MENU, false),   Key(VK_CONTROL, true), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false),
      Key(VK_CONTROL, false), Typed("\xC3\xA4"),
  };
  // clang-format on
  for (const auto& event : events) Input(0, event);
  // Letter A comes with text from the host and gives one WM_CHAR; Return and Ctrl+Escape have no
  // text, and their WM_CHAR comes from the key. With Alt down the system forms are used, and
  // Escape gives SC_NEXTWINDOW, or SC_PREVWINDOW with Shift. The X gives a small 'x', since Shift
  // is up again by then. The last event is text alone: the UTF-8 bytes C3 A4 arrive as the single
  // byte 0xE4, with no key messages.
  Pump();
  // clang-format off
  const std::vector<Recorded> expected{
      {hwnd, WM_KEYDOWN, 'A'},          {hwnd, WM_CHAR, 'a'},
      {hwnd, WM_KEYUP, 'A'},            {hwnd, WM_KEYDOWN, VK_RETURN},
      {hwnd, WM_CHAR, VK_RETURN},       {hwnd, WM_KEYUP, VK_RETURN},
      {hwnd, WM_SYSKEYDOWN, VK_MENU},   {hwnd, WM_SYSKEYDOWN, 0x73},
      {hwnd, WM_SYSCOMMAND, SC_CLOSE},  {hwnd, WM_SYSKEYUP, 0x73},
      {hwnd, WM_SYSKEYDOWN, VK_ESCAPE}, {hwnd, WM_SYSCOMMAND, SC_NEXTWINDOW},
      {hwnd, WM_SYSKEYUP, VK_ESCAPE},   {hwnd, WM_SYSKEYDOWN, VK_SHIFT},
      {hwnd, WM_SYSKEYDOWN, VK_ESCAPE}, {hwnd, WM_SYSCOMMAND, SC_PREVWINDOW},
      {hwnd, WM_SYSKEYUP, VK_ESCAPE},   {hwnd, WM_SYSKEYUP, VK_SHIFT},
      {hwnd, WM_SYSKEYDOWN, 'X'},       {hwnd, WM_SYSCHAR, 'x'},
      {hwnd, WM_SYSKEYUP, 'X'},         {hwnd, WM_SYSKEYUP, VK_MENU},
      {hwnd, WM_KEYDOWN, VK_CONTROL},   {hwnd, WM_KEYDOWN, VK_ESCAPE},
      {hwnd, WM_SYSCOMMAND, SC_TASKLIST}, {hwnd, WM_CHAR, VK_ESCAPE},
      {hwnd, WM_KEYUP, VK_ESCAPE},      {hwnd, WM_KEYUP, VK_CONTROL},
      {hwnd, WM_CHAR, 0xE4},
  };
  // clang-format on
  EXPECT_EQ(Take({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSCOMMAND}), expected);
  DestroyWindow(hwnd);
}

// A script's typed text reaches the focus window as a keyboard types it: each character
// once, between its key's down and up messages.
TEST_F(InputTest, TypedTextArrivesAsKeysAndCharacters) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  Pump();
  Take();
  // The leading 10 is the time in milliseconds; the one line unfolds into many events, each with
  // its own at_ms.
  const host::ScriptParseResult script = host::ParseScript("10 type aB\t\xC3\xBC!");
  ASSERT_TRUE(script.ok()) << script.error;
  for (const host::ScriptEvent& event : script.events) Input(event.at_ms, event.event);
  RunUntil(20);
  // 'B' and '!' need Shift, so each is wrapped in its down and up, the '!' on the key '1'. The
  // bytes C3 BC become the one character 0xFC, and as no key makes it, its key messages carry
  // 0xE7.
  const std::vector<Recorded> expected{
      {hwnd, WM_KEYDOWN, 'A'},    {hwnd, WM_CHAR, 'a'},   {hwnd, WM_KEYUP, 'A'},        {hwnd, WM_KEYDOWN, VK_SHIFT},
      {hwnd, WM_KEYDOWN, 'B'},    {hwnd, WM_CHAR, 'B'},   {hwnd, WM_KEYUP, 'B'},        {hwnd, WM_KEYUP, VK_SHIFT},
      {hwnd, WM_KEYDOWN, VK_TAB}, {hwnd, WM_CHAR, '\t'},  {hwnd, WM_KEYUP, VK_TAB},     {hwnd, WM_KEYDOWN, 0xE7},
      {hwnd, WM_CHAR, 0xFC},      {hwnd, WM_KEYUP, 0xE7}, {hwnd, WM_KEYDOWN, VK_SHIFT}, {hwnd, WM_KEYDOWN, '1'},
      {hwnd, WM_CHAR, '!'},       {hwnd, WM_KEYUP, '1'},  {hwnd, WM_KEYUP, VK_SHIFT},
  };
  EXPECT_EQ(Take({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}), expected);
  EXPECT_FALSE(platform::user::IsKeyDown(VK_SHIFT)) << "no key is left down";
  DestroyWindow(hwnd);
}

// With Alt or Ctrl held, the key makes the character and the host's text of the same
// keystroke is not a second one; text that no key makes still comes, once.
TEST_F(InputTest, EachKeystrokeWithAModifierMakesOneCharacter) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  Pump();
  Take();
  // Each script holds a modifier, types, and lets go. Alt turns the characters into WM_SYSCHAR;
  // Ctrl turns a letter into its number in the alphabet, so a gives 1 and Z gives 26. Capitals
  // bring their own Shift around the key, while '7' and '-' come without it. A second character
  // from the host's text would show as an extra entry.
  const struct {
    const char* script;
    std::vector<Recorded> expected;
  } cases[] = {
      {"10 keydown alt\n10 type a\n10 keyup alt",
       {{hwnd, WM_SYSKEYDOWN, VK_MENU},
        {hwnd, WM_SYSKEYDOWN, 'A'},
        {hwnd, WM_SYSCHAR, 'a'},
        {hwnd, WM_SYSKEYUP, 'A'},
        {hwnd, WM_SYSKEYUP, VK_MENU}}},
      {"10 keydown alt\n10 type A7\n10 keyup alt",
       {{hwnd, WM_SYSKEYDOWN, VK_MENU},
        {hwnd, WM_SYSKEYDOWN, VK_SHIFT},
        {hwnd, WM_SYSKEYDOWN, 'A'},
        {hwnd, WM_SYSCHAR, 'A'},
        {hwnd, WM_SYSKEYUP, 'A'},
        {hwnd, WM_SYSKEYUP, VK_SHIFT},
        {hwnd, WM_SYSKEYDOWN, '7'},
        {hwnd, WM_SYSCHAR, '7'},
        {hwnd, WM_SYSKEYUP, '7'},
        {hwnd, WM_SYSKEYUP, VK_MENU}}},
      {"10 keydown alt\n10 type -\xC3\xBC\n10 keyup alt",
       {{hwnd, WM_SYSKEYDOWN, VK_MENU},
        {hwnd, WM_SYSKEYDOWN, 0xBD},
        {hwnd, WM_SYSCHAR, '-'},
        {hwnd, WM_SYSKEYUP, 0xBD},
        {hwnd, WM_SYSKEYDOWN, 0xE7},
        {hwnd, WM_SYSCHAR, 0xFC},
        {hwnd, WM_SYSKEYUP, 0xE7},
        {hwnd, WM_SYSKEYUP, VK_MENU}}},
      {"10 keydown ctrl\n10 type aZ\n10 keyup ctrl",
       {{hwnd, WM_KEYDOWN, VK_CONTROL},
        {hwnd, WM_KEYDOWN, 'A'},
        {hwnd, WM_CHAR, 1},
        {hwnd, WM_KEYUP, 'A'},
        {hwnd, WM_KEYDOWN, VK_SHIFT},
        {hwnd, WM_KEYDOWN, 'Z'},
        {hwnd, WM_CHAR, 26},
        {hwnd, WM_KEYUP, 'Z'},
        {hwnd, WM_KEYUP, VK_SHIFT},
        {hwnd, WM_KEYUP, VK_CONTROL}}},
  };
  // The start of the current case. Each script's events are at 10, so the first case has its input
  // at 10 and runs until 20, the second has it at 30 and runs until 40; the time only goes
  // forward.
  uint64_t at_ms = 0;
  for (const auto& [script, expected] : cases) {
    const host::ScriptParseResult parsed = host::ParseScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    for (const host::ScriptEvent& event : parsed.events) Input(at_ms + event.at_ms, event.event);
    at_ms += 20;
    RunUntil(at_ms);
    // Takes the messages of this case alone, so the next starts with none of these kinds left
    // over.
    EXPECT_EQ(Take({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}), expected) << script;
  }
  DestroyWindow(hwnd);
}

TEST_F(InputTest, AltF4ClosesAWindowThroughItsDefaultProcedure) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // Only the downs are sent, as the command comes with the key going down. No answer is set here,
  // so the default handling turns SC_CLOSE into WM_CLOSE and that into the window's destruction.
  for (const auto& event : {Key(VK_MENU, true), Key(0x73, true)}) Input(0, event);
  Pump();
  // The window is already gone, which is why the test does not destroy it at the end.
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(Take({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<Recorded>{{hwnd, WM_SYSCOMMAND, SC_CLOSE}, {hwnd, WM_CLOSE, 0}, {hwnd, WM_DESTROY, 0}}));
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  // The two windows lie side by side and meet at x 320, so the x of a click alone decides which
  // class gets it.
  const HWND recorder = Create(WS_POPUP | WS_VISIBLE, 0, 0, 320, 480);
  const HWND plain = Create(WS_POPUP | WS_VISIBLE, 320, 0, 320, 480, 0, 0, 0, kPlain);
  // One whole click at a single time: the move comes first, so that the button goes down at the
  // given place.
  const auto click = [&](uint64_t at, int x, int y) {
    Input(at, MoveTo(x, y));
    Input(at, Button(host::Button::left, true));
    Input(at, Button(host::Button::left, false));
  };
  // The second click comes 300 ms after the first and only 1 and 2 pixels away, so they pair. The
  // third is just as close, but the double click has used up the pair, so it starts anew. The
  // fourth comes 600 ms later, and the fifth is 9 pixels to the side.
  click(0, 100, 100);
  click(300, 101, 102);   // a double click
  click(400, 101, 102);   // a new first click
  click(1000, 101, 102);  // too late for a double click
  click(1100, 110, 102);  // too far
  click(1200, 400, 100);
  click(1300, 400, 100);  // no double clicks in this class
  RunUntil(1400);
  // Sorted by window, as the order between the two does not matter. A double click replaces the
  // second WM_LBUTTONDOWN instead of following it, so five clicks give five entries.
  std::vector<UINT> recorder_messages, plain_messages;
  for (const Recorded& r : Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}))
    (r.hwnd == recorder ? recorder_messages : plain_messages).push_back(r.message);
  EXPECT_EQ(recorder_messages,
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  EXPECT_EQ(plain_messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  DestroyWindow(plain);
  DestroyWindow(recorder);
}

TEST_F(InputTest, MouseMessagesGoToTheWindowUnderTheCursorOrTheCapture) {
  const HWND top = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, top);
  Pump();
  Take();
  // The child covers 100 to 149 both ways, so (110, 120) is over it. The move comes before the
  // press and carries no button, while the press already counts its own as MK_RBUTTON.
  Input(0, MoveTo(110, 120));
  Input(0, Button(host::Button::right, true));
  Pump();
  EXPECT_EQ(Take({WM_MOUSEMOVE, WM_RBUTTONDOWN}),
            (std::vector<Recorded>{{child, WM_MOUSEMOVE, 0}, {child, WM_RBUTTONDOWN, MK_RBUTTON}}));
  // The next place, (120, 130), is still over the child, so only the capture can send the messages
  // to the parent. The move reports the held button; the release reports 0, the state after it.
  SetCapture(top);
  Input(0, MoveTo(120, 130));
  Input(0, Button(host::Button::right, false));
  Pump();
  EXPECT_EQ(Take({WM_MOUSEMOVE, WM_RBUTTONUP}),
            (std::vector<Recorded>{{top, WM_MOUSEMOVE, MK_RBUTTON}, {top, WM_RBUTTONUP, 0}}));
  // Letting go of the button does not end the capture; that takes ReleaseCapture.
  EXPECT_EQ(GetCapture(), top);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
  DestroyWindow(top);
}

// However many requests to end come, each asks the active window to close: a program that
// refuses (as a protected saver does) runs on. One without a window to ask ends.
TEST_F(InputTest, EachRequestToEndClosesTheActiveWindowAndOnlyAProgramWithoutOneEnds) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // Answering WM_CLOSE with 0 keeps it from the default handling, which would destroy the window.
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CLOSE) return 0;  // a program that does not close
    return std::nullopt;
  };
  // Three requests 5 ms apart must give three WM_CLOSE messages: none is merged with another, and
  // a repeated one does not force the end.
  for (const uint64_t at : {0, 5, 10}) Input(at, Event(host::InputEvent::Kind::terminate));
  RunUntil(20);
  EXPECT_EQ(Take({WM_CLOSE}), (std::vector<Recorded>(3, {hwnd, WM_CLOSE, 0})));
  // No exit code is set while the program runs on.
  EXPECT_FALSE(platform::ForcedExitCode());
  answer = nullptr;
  DestroyWindow(hwnd);
  // With the window destroyed there is nothing to ask, so the same request now sets the exit code.
  // Its time, 30, lies after the 20 already reached.
  Input(30, Event(host::InputEvent::Kind::terminate));
  RunUntil(40);
  EXPECT_EQ(platform::ForcedExitCode(), 143);
}

}  // namespace
}  // namespace testing_support
