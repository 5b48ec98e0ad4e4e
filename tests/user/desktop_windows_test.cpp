// What a host that shows each top-level window in a window of its own hears of them, and
// what the desktop's moves, activations and close requests do to them.
#include <functional>

#include "host/input_events.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using Kind = host::InputEvent::Kind;

// WS_VISIBLE has the windows reported without a ShowWindow call; the caption and system-menu box
// give them the caption rectangle that the tests check.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

class DesktopWindowsTest : public UserTest {
 protected:
  // Lets the program reach its next wait, where the host hears of its windows.
  void Settle() { RunUntil(host_.now_ms() + 10); }
  const std::vector<host::TopLevelWindow>& Arranged() const { return host_.arranged_windows(); }
  void Desktop(Kind kind, HWND hwnd, int x = 0, int y = 0) {
    // The event carries the current time, and settling afterwards lets the program handle it and
    // the host hear the result before the caller checks anything.
    Input(host_.now_ms(), host::WindowEvent(kind, hwnd, x, y));
    Settle();
  }
};

TEST_F(DesktopWindowsTest, TheHostHearsTheShownTopLevelWindowsTopmostFirst) {
  const HWND main = Create(kDialogStyle, 100, 50, 300, 200);
  // The literal is split because a hex escape takes in all the hex digits after it, so the final e
  // would become part of \xDF. The window gets Latin-1 bytes and the host is expected to hear
  // UTF-8: 0xFC as 0xC3 0xBC, 0xDF as 0xC3 0x9F.
  SetWindowText(main,
                "Gr\xFC\xDF"
                "e");
  const HWND box = Create(kDialogStyle, 150, 80, 120, 60, main);
  const HWND hidden = Create(WS_POPUP | WS_CAPTION, 0, 0, 50, 50);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, main);
  const HWND popup = Create(WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 20, 30, 40, main);
  SetActiveWindow(box);
  Settle();
  // Fields are id, owner, rectangle, caption part, active and title. The caption part is relative
  // to its window: it starts at 20 and ends 1 pixel before the right edge, so a width of 300
  // leaves 279 and 120 leaves 99. The popup has a border but no caption, so its part is empty.
  const std::vector<host::TopLevelWindow> expected{
      {box, main, {150, 80, 120, 60}, {20, 1, 99, 19}, true, ""},
      {popup, main, {10, 20, 30, 40}, {}, false, ""},
      {main,
       0,
       {100, 50, 300, 200},
       {20, 1, 279, 19},
       false,
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
  };
  EXPECT_EQ(Arranged(), expected) << "the caption's part beside the system-menu box drags; no child, nothing hidden";

  DestroyWindow(box);
  ShowWindow(hidden, SW_SHOW);
  Settle();
  ASSERT_EQ(Arranged().size(), 3u);
  EXPECT_EQ(Arranged()[0].id, hidden) << "shown and activated, so on top";
  EXPECT_TRUE(Arranged()[0].active);
  EXPECT_EQ(Arranged()[1].id, popup);
  EXPECT_EQ(Arranged()[2].id, main);
  EXPECT_FALSE(Arranged()[2].active);
  DestroyWindow(child);
  DestroyWindow(popup);
  DestroyWindow(hidden);
  DestroyWindow(main);
  Settle();
  EXPECT_TRUE(Arranged().empty());
}

// The host is told again only when something it was told changed: each such change after
// the first arrangement reaches it at the next wait.
TEST_F(DesktopWindowsTest, EachLaterChangeOfAWindowReachesTheHost) {
  const HWND main = Create(kDialogStyle, 100, 50, 300, 200);
  const HWND other = Create(kDialogStyle, 500, 50, 100, 100);
  SetWindowText(main, "Eins");
  SetActiveWindow(main);
  Settle();
  ASSERT_EQ(Arranged().size(), 2u);
  // What the host was told of `hwnd`; id 0 when nothing.
  auto told = [this](HWND hwnd) {
    // Returns a copy, so the result does not depend on the host's list staying as it is.
    for (const host::TopLevelWindow& window : Arranged())
      if (window.id == hwnd) return window;
    return host::TopLevelWindow{};
  };
  auto order = [this] {
    std::vector<uint32_t> ids;
    for (const host::TopLevelWindow& window : Arranged()) ids.push_back(window.id);
    return ids;
  };
  // The steps build on each other, so their order matters: deactivating the program is a visible
  // change because the step before made a window active, and the last step needs the window that
  // "shown" brought back.
  const struct {
    const char* change;
    std::function<void()> make;
    std::function<bool()> told_so;
  } steps[] = {
      {"retitled", [&] { SetWindowText(main, "Zwei"); }, [&] { return told(main).title == "Zwei"; }},
      {"moved", [&] { MoveWindow(main, 120, 60, 300, 200, TRUE); },
       [&] {
         return told(main).rect == host::Rect{120, 60, 300, 200};
       }},
      {"sized", [&] { MoveWindow(main, 120, 60, 200, 150, TRUE); },
       [&] {
         // The caption part loses 21 pixels of the window's width, so 200 leaves 179.
         return told(main).rect == host::Rect{120, 60, 200, 150} && told(main).caption.width == 179;
       }},
      {"activated and raised", [&] { SetActiveWindow(other); },
       [&] {
         return order() == std::vector<uint32_t>{other, main} && told(other).active && !told(main).active;
       }},
      {"the program deactivated", [&] { Input(host_.now_ms(), Event(Kind::deactivate)); },
       [&] { return !told(other).active && !told(main).active; }},
      {"hidden", [&] { ShowWindow(other, SW_HIDE); }, [&] { return order() == std::vector<uint32_t>{main}; }},
      {"shown", [&] { ShowWindow(other, SW_SHOWNA); }, [&] { return told(other).id == other; }},
      {"restyled", [&] { SetWindowLong(main, GWL_STYLE, WS_POPUP | WS_BORDER | WS_VISIBLE); },
       [&] { return told(main).caption == host::Rect{}; }},
      {"destroyed", [&] { DestroyWindow(other); }, [&] { return order() == std::vector<uint32_t>{main}; }},
  };
  // Settling after each step makes the host hear of that change alone, so a failure names the step
  // that was not reported.
  for (const auto& step : steps) {
    step.make();
    Settle();
    EXPECT_TRUE(step.told_so()) << step.change;
  }
  DestroyWindow(main);
  Settle();
  EXPECT_TRUE(Arranged().empty());
}

TEST_F(DesktopWindowsTest, ADesktopMoveMovesTheWindowAndPaintsItAtItsNewPlace) {
  const HWND hwnd = Create(kDialogStyle, 100, 50, 300, 200);
  Settle();
  // Throws away the messages from creating and first painting the window, so the later Take holds
  // those of the move.
  Take();
  Desktop(Kind::window_moved, hwnd, 210, 140);
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 210);
  EXPECT_EQ(rect.top, 140);
  EXPECT_EQ(rect.right, 510);
  // WM_SIZE is in the filter to show that it does not come: the move keeps the size, so the
  // expected list goes from WM_MOVE straight to painting.
  const std::vector<Recorded> painted = Take({WM_MOVE, WM_SIZE, WM_NCPAINT, WM_PAINT});
  EXPECT_EQ(painted, (std::vector<Recorded>{{hwnd, WM_MOVE, 0}, {hwnd, WM_NCPAINT, 0}, {hwnd, WM_PAINT, 0}}));
  EXPECT_EQ(Arranged().at(0).rect, (host::Rect{210, 140, 300, 200})) << "what the host was told matches";

  Desktop(Kind::window_moved, hwnd, 210, 140);
  EXPECT_TRUE(Take({WM_MOVE, WM_PAINT}).empty()) << "a move to where it is changes nothing";
  Desktop(Kind::window_moved, 0x7FFF, 5, 5);  // a window that has gone: nothing to move
  DestroyWindow(hwnd);
}

TEST_F(DesktopWindowsTest, TheKeyboardGivenToADisabledOwnerGoesToWhatDisabledIt) {
  const HWND main = Create(kDialogStyle, 100, 50, 300, 200);
  const HWND other = Create(kDialogStyle, 500, 50, 100, 100);
  const HWND modal = Create(kDialogStyle, 150, 80, 120, 60, main);
  // The test disables the owner by hand, as a modal dialog would, and makes an unrelated window
  // active, so that the modal window can become active only through the desktop's event.
  EnableWindow(main, FALSE);
  SetActiveWindow(other);
  Settle();
  Desktop(Kind::window_activated, main);
  EXPECT_EQ(GetActiveWindow(), modal);
  ASSERT_FALSE(Arranged().empty());
  EXPECT_TRUE(Arranged()[0].active && Arranged()[0].id == modal);

  Desktop(Kind::window_activated, other);
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  // Takes the activation from the whole program first, so the next event has to bring it back from
  // outside and not just pass it between two of its windows.
  Input(host_.now_ms(), Event(Kind::deactivate));
  Settle();
  Desktop(Kind::window_activated, modal);
  EXPECT_EQ(GetActiveWindow(), modal) << "the program takes the activation back";
  DestroyWindow(modal);
  DestroyWindow(other);
  DestroyWindow(main);
}

TEST_F(DesktopWindowsTest, TheDesktopsCloseIsTheSystemMenusClose) {
  const HWND main = Create(kDialogStyle, 100, 50, 300, 200);
  const HWND modal = Create(kDialogStyle, 150, 80, 120, 60, main);
  EnableWindow(main, FALSE);
  SetActiveWindow(modal);
  Settle();
  Take();
  Desktop(Kind::window_close, main);
  EXPECT_TRUE(IsWindow(main)) << "a window that a modal one disables stays";
  EXPECT_EQ(GetActiveWindow(), modal);

  // The modal window is enabled, so the greyed menu item is the one thing here that can stop the
  // close.
  EnableMenuItem(GetSystemMenu(modal, FALSE), SC_CLOSE, MF_GRAYED);
  Desktop(Kind::window_close, modal);
  EXPECT_TRUE(IsWindow(modal)) << "nor one whose Close is greyed";
  // TRUE puts the default system menu back, which makes Close available again. The Take after it
  // clears what the refused attempts recorded, so the next one shows the accepted close alone.
  GetSystemMenu(modal, TRUE);
  Take();
  Desktop(Kind::window_close, modal);
  EXPECT_EQ(Take({WM_SYSCOMMAND, WM_CLOSE}),
            (std::vector<Recorded>{{modal, WM_SYSCOMMAND, SC_CLOSE}, {modal, WM_CLOSE, 0}}));
  EXPECT_FALSE(IsWindow(modal));
  // Without this the close would be refused as it was at the start of the test, since destroying
  // the modal window by itself does not enable its owner.
  EnableWindow(main, TRUE);
  Desktop(Kind::window_close, main);
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace testing_support
