// SetActiveWindow, GetActiveWindow, SetFocus, GetFocus.
//
// Activating a window, as Windows 3.1 does it: the active window hears WM_NCACTIVATE(FALSE)
// (answering 0 keeps the activation) and WM_ACTIVATE(WA_INACTIVE); the new one comes to the
// top and hears WM_ACTIVATEAPP(TRUE) if the program was inactive, WM_NCACTIVATE(TRUE) and
// WM_ACTIVATE, whose default handling gives it the focus. When the program loses the
// activation, its top-level windows hear WM_ACTIVATEAPP(FALSE) and the focus goes. Within the
// program a refused deactivation changes nothing; another program takes the activation anyway.
#include "user/focus_activation.h"

#include "user/palette_messages.h"
#include "user/window_position.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

struct FocusState {
  HWND active = 0;
  HWND focus = 0;
  HWND last_active = 0;  // what the program had active when it lost the activation
};

FocusState& State() {
  static FocusState state;
  return state;
}

HWND MoveFocus(HWND hwnd) {
  const HWND old = State().focus;
  if (old == hwnd) return old;
  State().focus = hwnd;
  if (FindWindow(old) != nullptr) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  if (hwnd != 0 && State().focus == hwnd && FindWindow(hwnd) != nullptr) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

void SendToTopLevelWindows(UINT message, WPARAM wParam) {
  const std::vector<HWND> windows = TopLevelWindows();
  for (HWND hwnd : windows) SendMessage(hwnd, message, wParam, 0);
}

bool CanBeActive(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  return window != nullptr && !window->destroying && IsShown(hwnd) && !(window->style & WS_DISABLED);
}

// Who takes the activation from a window that goes: its owner, else the topmost window left.
HWND NextToActivate(HWND leaving) {
  const HWND owner = FindWindow(leaving)->owner;
  if (owner != leaving && CanBeActive(owner)) return owner;
  for (HWND hwnd : TopLevelWindows())
    if (hwnd != leaving && CanBeActive(hwnd)) return hwnd;
  return 0;
}

}  // namespace

bool Activate(HWND hwnd, WPARAM how, bool force) {
  FocusState& state = State();
  const HWND old = state.active;
  if (hwnd == old) return true;
  if (hwnd != 0 && (FindWindow(hwnd) == nullptr || FindWindow(hwnd)->destroying)) return false;
  if (FindWindow(old) != nullptr) {
    if (SendMessage(old, WM_NCACTIVATE, FALSE, 0) == 0 && !force) return false;
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, 0));
  }
  state.active = hwnd;
  if (hwnd == 0) {
    state.last_active = old;
    SendToTopLevelWindows(WM_ACTIVATEAPP, FALSE);
    MoveFocus(0);
    return true;
  }
  RaiseWindow(hwnd);
  QueryNewPalette(hwnd);
  if (old == 0) SendToTopLevelWindows(WM_ACTIVATEAPP, TRUE);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, how, MAKELONG(old, 0));
  // A window that did not take the focus leaves none outside it.
  if (state.active == hwnd && state.focus != 0 && !IsSelfOrAncestor(hwnd, state.focus)) MoveFocus(0);
  return state.active == hwnd;
}

void LeaveWindow(HWND hwnd) {
  FocusState& state = State();
  if (state.active == hwnd) Activate(NextToActivate(hwnd), WA_ACTIVE, true);
  if (state.focus != 0 && IsSelfOrAncestor(hwnd, state.focus)) MoveFocus(0);
  if (state.last_active == hwnd) state.last_active = 0;
}

// The other program has the activation whatever the window answers, so it hears all of it;
// a window that refuses with WM_NCACTIVATE keeps the activation and the focus as far as this
// program is concerned.
void DeactivateProgram() {
  const HWND old = State().active;
  if (FindWindow(old) == nullptr) return;
  const bool refused = SendMessage(old, WM_NCACTIVATE, FALSE, 0) == 0;
  SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
  SendToTopLevelWindows(WM_ACTIVATEAPP, FALSE);
  if (refused || State().active != old) return;
  State().active = 0;
  State().last_active = old;
  MoveFocus(0);
}

void ReactivateProgram() {
  HWND candidate = State().last_active;
  if (!CanBeActive(candidate)) candidate = 0;
  for (auto it = TopLevelWindows().begin(); candidate == 0 && it != TopLevelWindows().end(); ++it)
    if (CanBeActive(*it)) candidate = *it;
  if (candidate != 0) Activate(candidate, WA_ACTIVE, false);
}

void ResetFocusAndActivation() { State() = FocusState{}; }

}  // namespace platform::user

using namespace platform::user;

HWND SetActiveWindow(HWND hWnd) {
  const HWND previous = State().active;
  if (FindWindow(hWnd) == nullptr || IsDesktop(hWnd)) return 0;
  Activate(TopLevelOf(hWnd), WA_ACTIVE, false);
  return previous;
}

HWND GetActiveWindow() { return State().active; }

HWND SetFocus(HWND hWnd) {
  const HWND previous = State().focus;
  if (hWnd != 0) {
    if (FindWindow(hWnd) == nullptr || IsDesktop(hWnd)) return 0;
    if (TopLevelOf(hWnd) != State().active && !Activate(TopLevelOf(hWnd), WA_ACTIVE, false)) return 0;
  }
  MoveFocus(hWnd);
  return previous;
}

HWND GetFocus() { return State().focus; }
