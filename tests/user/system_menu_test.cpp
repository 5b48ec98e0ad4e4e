// The system menu: GetSystemMenu and EnableMenuItem, the popup opened by a click on the box
// or by Alt+Space, choosing by mouse, arrows and mnemonics, and greyed items that stay
// unchosen.
#include <vector>

#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreyText = 0x808080;
// The menu opens below the box of a dialog at (40, 30): items from y = 55, 18 pixels each,
// the separator 8.
constexpr int kMenuLeft = 44;
// Both rows are the middles of their items. The first item takes 55 to 72, so its middle is 55 + 9
// = 64; the separator ends at 80, the second item starts at 81, and its middle is 81 + 9 = 90.
constexpr int kMoveItemY = 64;
constexpr int kCloseItemY = 90;

// Each test starts with one captioned dialog at a fixed place, on which all the pixel positions
// here depend. Input is queued with its times first, and RunUntil then plays it, so helpers such
// as press and click_at return before anything has happened.
class SystemMenuTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    platform::CreateScreen(320, 240);
    dialog_ = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 40, 30, 200, 120, 0, WS_EX_DLGMODALFRAME);
    Pump();
    // Drops what creating and painting the dialog recorded, so that a test sees its own messages
    // alone.
    Take();
  }
  void TearDown() override {
    answer = nullptr;  // it may refer to a finished test's locals
    // Several tests close the dialog themselves, and look_at creates the watcher only where it is
    // used, hence the checks.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    if (IsWindow(watcher_)) DestroyWindow(watcher_);
    UserTest::TearDown();
  }
  // Takes two milliseconds, at and at + 1, so the next input should be due at at + 2 or later.
  void press(uint64_t at, WPARAM key) {
    Input(at, Key(key, true));
    Input(at + 1, Key(key, false));
  }
  // The move comes first because a button event carries no position here and acts where the cursor
  // is. The click takes three milliseconds.
  void click_at(uint64_t at, int x, int y) {
    Input(at, MoveTo(x, y));
    Input(at + 1, Button(host::Button::left, true));
    Input(at + 2, Button(host::Button::left, false));
  }
  // The low four bits of wParam in WM_SYSCOMMAND are for the system's own use, so they are masked
  // off: 0xF012 counts as SC_MOVE, 0xF010. Take empties the record, so a second call gives the
  // commands since the first.
  std::vector<WPARAM> commands() {
    std::vector<WPARAM> seen;
    for (const Recorded& recorded : Take({WM_SYSCOMMAND})) seen.push_back(recorded.wParam & 0xFFF0);
    return seen;
  }
  // Calls `look` at virtual time `at`, from a timer of a window of its own, while whatever
  // loop runs then dispatches it.
  void look_at(uint64_t at, std::function<void()> look) {
    // The menu runs a loop of its own inside RunUntil, and a timer message is a way to run code in
    // the middle of it. The time `at` must lie ahead of the clock, since the delay is their
    // unsigned difference. This takes over `answer`, so a test that calls it cannot have another
    // handler as well.
    looks_.push_back(std::move(look));
    watcher_ = Create(WS_POPUP, 0, 0, 1, 1);
    SetTimer(watcher_, 1, static_cast<UINT>(at - host_.now_ms()), nullptr);
    answer = [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (hwnd != watcher_ || message != WM_TIMER) return std::nullopt;
      // Makes the timer fire once; otherwise the looks would be repeated, some of them after the
      // menu has closed.
      KillTimer(watcher_, 1);
      for (auto& look : looks_) look();
      return 0;
    };
  }

  HWND dialog_ = 0;
  HWND watcher_ = 0;
  std::vector<std::function<void()>> looks_;
};

TEST_F(SystemMenuTest, EachWindowGetsACopyToChangeAndCanRevertIt) {
  const HMENU menu = GetSystemMenu(dialog_, FALSE);
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetSystemMenu(dialog_, FALSE), menu) << "the same copy while it lives";
  // EnableMenuItem returns the state before the change, so the first call reports enabled and the
  // same call again reports greyed. An unknown command, a position past the end or a null menu
  // gives -1.
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED | MF_DISABLED), MF_GRAYED | MF_DISABLED);
  EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED) << "the first item, Verschieben";
  EXPECT_EQ(EnableMenuItem(menu, SC_SIZE, MF_GRAYED), -1) << "no such item";
  EXPECT_EQ(EnableMenuItem(menu, 7, MF_BYPOSITION | MF_GRAYED), -1);
  EXPECT_EQ(EnableMenuItem(0, SC_CLOSE, MF_GRAYED), -1);
  // Reverting returns 0 and not a menu, so the handle has to be asked for again afterwards.
  EXPECT_EQ(GetSystemMenu(dialog_, TRUE), 0);
  EXPECT_EQ(EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_ENABLED), MF_ENABLED)
      << "the reverted menu has Close enabled again";
  EXPECT_EQ(GetSystemMenu(0, FALSE), 0);
}

TEST_F(SystemMenuTest, AClickOnTheBoxOpensTheMenuAndAnItemSendsItsCommand) {
  bool menu_shown = false;
  HWND active_while_open = 0;
  // Looks at 30 ms, between the click that opens the menu, at 10 to 12, and the one that chooses,
  // at 40 to 42.
  look_at(30, [&] {
    // The menu's left border, where the dialog's client area is white.
    menu_shown = ScreenPixel(kMenuLeft, kMoveItemY) == 0x000000u && ScreenPixel(kMenuLeft + 2, kCloseItemY) == kWhite;
    active_while_open = GetActiveWindow();
  });
  click_at(10, 46, 40);                       // the box
  click_at(40, kMenuLeft + 20, kCloseItemY);  // "Schließen"
  RunUntil(100);
  EXPECT_TRUE(menu_shown);
  EXPECT_EQ(active_while_open, dialog_) << "the menu does not take the activation";
  // The click on the box sends SC_MOUSEMENU, whose handling opens the menu, and the chosen item
  // then sends its own command.
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
  EXPECT_FALSE(IsWindow(dialog_)) << "closed by the default handling of SC_CLOSE";
}

TEST_F(SystemMenuTest, GreyedItemsAreDrawnGreyAndCannotBeChosen) {
  EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
  int grey_pixels = 0;
  look_at(30, [&] {
    // Searches the rows around the middle of the Close item, 82 to 97, for the grey of its text. A
    // count is enough and does not depend on the shapes of the letters.
    for (int y = kCloseItemY - 8; y < kCloseItemY + 8; ++y)
      for (int x = kMenuLeft; x < kMenuLeft + 80; ++x) grey_pixels += ScreenPixel(x, y) == kGreyText ? 1 : 0;
  });
  click_at(10, 46, 40);
  click_at(40, kMenuLeft + 20, kCloseItemY);  // nothing: the menu stays open
  press(60, VK_ESCAPE);
  RunUntil(100);
  EXPECT_GT(grey_pixels, 20);
  // No SC_CLOSE follows the click on the greyed item, and Escape closes the menu without a
  // command.
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_MOUSEMENU}));
  EXPECT_TRUE(IsWindow(dialog_));
  // The same area is counted again without the menu, which shows that the grey came from the menu
  // and not from the dialog beneath.
  int grey_after = 0;
  for (int y = kCloseItemY - 8; y < kCloseItemY + 8; ++y)
    for (int x = kMenuLeft; x < kMenuLeft + 80; ++x) grey_after += ScreenPixel(x, y) == kGreyText ? 1 : 0;
  EXPECT_EQ(grey_after, 0) << "the menu has gone and the dialog shows again";
}

TEST_F(SystemMenuTest, AltSpaceOpensItForTheKeyboard) {
  struct Case {
    std::vector<WPARAM> keys;  // after Alt+Space
    std::vector<WPARAM> commands;
  };
  // The highlight starts on Move and goes round at the ends. Up from Move therefore reaches Close
  // and a second Up returns to Move, as these are the two items that can be chosen.
  const std::vector<Case> cases = {
      {{VK_RETURN}, {SC_KEYMENU, SC_MOVE}},            // the first item is highlighted
      {{VK_DOWN, VK_RETURN}, {SC_KEYMENU, SC_CLOSE}},  // the separator is stepped over
      {{VK_UP, VK_UP, VK_RETURN}, {SC_KEYMENU, SC_MOVE}},
      {{'s'}, {SC_KEYMENU, SC_CLOSE}},  // the mnemonic of "&Schließen"
      {{VK_ESCAPE}, {SC_KEYMENU}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands.back());
    // Cases that choose Close have destroyed the dialog, and the next one needs it in the same
    // place.
    if (!IsWindow(dialog_))
      dialog_ = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 40, 30, 200, 120, 0, WS_EX_DLGMODALFRAME);
    answer = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) return 0;  // no move loop here
      return std::nullopt;
    };
    Take();
    uint64_t at = host_.now_ms() + 10;
    // Alt goes down at 0, Space is pressed and released at 2 and 3, and Alt comes up at 4, so
    // Space arrives while Alt is held.
    Input(at, Key(VK_MENU, true));
    press(at + 2, VK_SPACE);
    Input(at + 4, Key(VK_MENU, false));
    at += 10;
    for (const WPARAM key : c.keys) {
      // A mnemonic is matched against typed text, so it is queued as a character and not as a key
      // press. The other keys go down and up.
      if (key == 's') {
        host::InputEvent typed = Event(host::InputEvent::Kind::character);
        typed.text = "s";
        Input(at, typed);
      } else {
        press(at, key);
      }
      at += 10;
    }
    RunUntil(at + 20);
    EXPECT_EQ(commands(), c.commands);
  }
}

TEST_F(SystemMenuTest, AGreyedCloseRefusesKeysAndADoubleClickUntilTheMenuIsRestored) {
  // Tries each way to Close in one run: the keys and the mnemonic while the menu is open, then,
  // after Escape, a double click on the box. The second press comes at 104, close enough to the
  // click at 100 to 102 to make a double click.
  const auto try_to_close = [&] {
    uint64_t at = host_.now_ms() + 10;
    Input(at, Key(VK_MENU, true));  // Alt+Space, then Down to "Schließen" and Return
    press(at + 2, VK_SPACE);
    Input(at + 4, Key(VK_MENU, false));
    press(at + 10, VK_DOWN);
    press(at + 20, VK_RETURN);
    host::InputEvent typed = Event(host::InputEvent::Kind::character);
    typed.text = "s";  // its mnemonic
    Input(at + 30, typed);
    press(at + 40, VK_ESCAPE);
    click_at(at + 100, 46, 40);  // a double click on the box
    Input(at + 104, Button(host::Button::left, true));
    Input(at + 105, Button(host::Button::left, false));
    RunUntil(at + 200);
  };
  EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
  try_to_close();
  // One command for each opening of the menu, by key and by mouse, and no SC_CLOSE from any of the
  // attempts.
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_KEYMENU, SC_MOUSEMENU}));
  ASSERT_TRUE(IsWindow(dialog_));

  // Reverting the menu enables Close again, so the same double click now closes the window.
  GetSystemMenu(dialog_, TRUE);
  click_at(host_.now_ms() + 10, 46, 40);
  Input(host_.now_ms() + 14, Button(host::Button::left, true));
  Input(host_.now_ms() + 15, Button(host::Button::left, false));
  RunUntil(host_.now_ms() + 100);
  // The first press sends SC_MOUSEMENU before it can be known that a second will follow, and the
  // second press then sends SC_CLOSE.
  EXPECT_EQ(commands(), (std::vector<WPARAM>{SC_MOUSEMENU, SC_CLOSE}));
  EXPECT_FALSE(IsWindow(dialog_)) << "a double click on the box closes the window";
}

TEST_F(SystemMenuTest, OtherWindowsRunWhileTheMenuIsOpen) {
  int ticks = 0;
  const HWND other = Create(WS_POPUP, 0, 0, 1, 1);
  SetTimer(other, 9, 10, nullptr);
  // Counts the ticks and returns no answer, so the message still gets its usual handling.
  answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == other && message == WM_TIMER) ++ticks;
    return std::nullopt;
  };
  click_at(10, 46, 40);
  press(200, VK_ESCAPE);
  RunUntil(250);
  // The menu is open from about 11 to 200 ms. The time before and after it has room for some 6
  // ticks of the 10 ms timer, so 15 cannot be reached unless the menu's loop dispatches them too.
  EXPECT_GE(ticks, 15) << "the timer kept coming while the menu was open";
  KillTimer(other, 9);
  DestroyWindow(other);
}

}  // namespace
}  // namespace testing_support
