// Activation and focus: the messages of each change, a refused deactivation, the program
// losing the activation to another program.
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using FocusActivationTest = UserTest;

TEST_F(FocusActivationTest, ActivatingAnotherWindowMovesActivationAndFocus) {
  const HWND first = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // Created without WS_VISIBLE, so the first window is still the active one when SetActiveWindow
  // runs, and the call returns it as the previous one.
  const HWND second = Create(WS_POPUP, 100, 0, 50, 50);
  Pump();
  // Empties the record of what creating the windows sent, so that the next Take() holds only the
  // messages of the change itself.
  Take();
  EXPECT_EQ(SetActiveWindow(second), first);
  // The third field is the wParam. The old window hears of its loss before the new one hears of
  // its gain, and the focus follows last; WM_KILLFOCUS names the window that gets the focus,
  // WM_SETFOCUS the one that lost it.
  const std::vector<Recorded> expected{
      {first, WM_NCACTIVATE, FALSE},    {first, WM_ACTIVATE, WA_INACTIVE}, {second, WM_NCACTIVATE, TRUE},
      {second, WM_ACTIVATE, WA_ACTIVE}, {first, WM_KILLFOCUS, second},     {second, WM_SETFOCUS, first},
  };
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(FocusActivationTest, RefusedDeactivationKeepsTheActiveWindowAndFocus) {
  const HWND saver = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  const HWND other = Create(WS_POPUP, 100, 0, 50, 50);
  // A value returned here is the window's answer to the message, nullopt leaves it to the usual
  // handling. Zero to WM_NCACTIVATE with a zero wParam refuses the deactivation; the test of
  // wParam lets the activating form through.
  answer = [saver](HWND hWnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (hWnd == saver && message == WM_NCACTIVATE && !wParam) return 0;
    return std::nullopt;
  };
  Pump();
  Take();
  // The refusal ends the change at its first message: no WM_ACTIVATE follows, and the other window
  // hears nothing.
  SetActiveWindow(other);
  EXPECT_EQ(Take(), (std::vector<Recorded>{{saver, WM_NCACTIVATE, FALSE}}));
  EXPECT_EQ(GetActiveWindow(), saver);
  Input(0, Event(host::InputEvent::Kind::deactivate));
  Pump();
  // The question is still put to the window, but its answer no longer stops WM_ACTIVATE and
  // WM_ACTIVATEAPP. No WM_KILLFOCUS is in the list, which fits the focus staying where it was.
  const std::vector<Recorded> told{{saver, WM_NCACTIVATE, FALSE},
                                   {saver, WM_ACTIVATE, WA_INACTIVE},
                                   {other, WM_ACTIVATEAPP, FALSE},
                                   {saver, WM_ACTIVATEAPP, FALSE}};
  EXPECT_EQ(Take(), told) << "another program takes it all the same, and the program hears of it";
  EXPECT_EQ(GetActiveWindow(), saver);
  EXPECT_EQ(GetFocus(), saver);
  answer = nullptr;
  DestroyWindow(other);
  DestroyWindow(saver);
}

// The keyboard back from another program: the window that had the activation gets it again
// with its caption, before any key; an activation that is already there stays as it is.
TEST_F(FocusActivationTest, TheProgramGettingTheActivationBackActivatesItsLastWindow) {
  const HWND first = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // Visible and created last, this window would be the likely one to activate. Moving the
  // activation to the first window sets "the one that had it" apart from "the newest one".
  const HWND second = Create(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
  Pump();
  SetActiveWindow(first);
  Input(0, Event(host::InputEvent::Kind::activate));
  Pump();
  EXPECT_EQ(GetActiveWindow(), first) << "already active: the topmost window does not take it";
  Input(0, Event(host::InputEvent::Kind::deactivate));
  Pump();
  // Stops the test if the activation was not lost, since getting it back would then prove nothing.
  ASSERT_EQ(GetActiveWindow(), 0);
  Take();
  Input(0, Event(host::InputEvent::Kind::activate));
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  // Both top-level windows hear that the program is active before the caption of the one regaining
  // the activation is drawn active.
  EXPECT_EQ(Take({WM_NCACTIVATE, WM_ACTIVATEAPP}),
            (std::vector<Recorded>{
                {first, WM_ACTIVATEAPP, TRUE}, {second, WM_ACTIVATEAPP, TRUE}, {first, WM_NCACTIVATE, TRUE}}));
  DestroyWindow(second);
  DestroyWindow(first);
}

TEST_F(FocusActivationTest, AnotherProgramTakesTheActivation) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // A hidden top-level window has no activation to lose, yet it gets WM_ACTIVATEAPP, which
  // concerns the whole program.
  const HWND hidden = Create(WS_POPUP, 100, 0, 50, 50);
  Pump();
  Take();
  Input(0, Event(host::InputEvent::Kind::deactivate));
  Pump();
  // No window of this program takes over, so WM_KILLFOCUS carries 0 where a change between two
  // windows would name the new one.
  const std::vector<Recorded> expected{
      {hwnd, WM_NCACTIVATE, FALSE},  {hwnd, WM_ACTIVATE, WA_INACTIVE}, {hidden, WM_ACTIVATEAPP, FALSE},
      {hwnd, WM_ACTIVATEAPP, FALSE}, {hwnd, WM_KILLFOCUS, 0},
  };
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_EQ(GetFocus(), 0);
  // No activate event comes first: the key alone must bring the activation back, and
  // WM_ACTIVATEAPP must arrive before WM_KEYDOWN.
  Input(0, Key(VK_SPACE, true));
  Pump();
  EXPECT_EQ(GetActiveWindow(), hwnd) << "input means the program has the activation back";
  EXPECT_EQ(Take({WM_ACTIVATEAPP, WM_KEYDOWN}),
            (std::vector<Recorded>{
                {hwnd, WM_ACTIVATEAPP, TRUE}, {hidden, WM_ACTIVATEAPP, TRUE}, {hwnd, WM_KEYDOWN, VK_SPACE}}));
  DestroyWindow(hwnd);
  DestroyWindow(hidden);
}

TEST_F(FocusActivationTest, SetFocusOnAChildActivatesItsTopLevelWindow) {
  const HWND first = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  const HWND second = Create(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, first);
  Take();
  // The second window, visible and created last, has the focus until now, so SetFocus returns it.
  EXPECT_EQ(SetFocus(child), second);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), child);
  // The focus moves in two steps: activating the top-level window gives it the focus, then the
  // child takes it from there. Hence the first window gains and loses it within one call.
  EXPECT_EQ(Take({WM_SETFOCUS, WM_KILLFOCUS}), (std::vector<Recorded>{{second, WM_KILLFOCUS, first},
                                                                      {first, WM_SETFOCUS, second},
                                                                      {first, WM_KILLFOCUS, child},
                                                                      {child, WM_SETFOCUS, first}}));
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), 0) << "the focus goes with the window";
  DestroyWindow(first);
  EXPECT_EQ(GetActiveWindow(), second) << "the activation goes to the window left";
  DestroyWindow(second);
}

}  // namespace
}  // namespace testing_support
