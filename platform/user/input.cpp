// Keyboard and mouse input from the host, turned into the messages of Windows 3.1, and
// TranslateMessage, SetCapture, ReleaseCapture, GetCapture.
//
// Mouse messages go to the window under the cursor, or to the one that captured the mouse.
// Over the frame of a window that has one (WM_NCHITTEST says where), they are the WM_NC
// messages, with the hit-test code and the screen position.
// Key messages go to the focus window; with Alt held (and not Ctrl), or with F10, they are
// system keys. With no focus they go to the active window as system keys.
//
// Characters: the host reports typed text itself (InputEvent::character), which becomes
// WM_CHAR; TranslateMessage only adds the characters that keys make without text: Return,
// Escape, Tab, Backspace and Ctrl with a letter, and WM_SYSCHAR for Alt with a letter, a digit
// or Space. Text that comes while such a key is down is the same keystroke again and is dropped,
// so that each press makes one character. A character that Windows-1252 lacks comes as '?'
// marked KF_NOTINCODEPAGE, so that a password field can tell it from a typed '?'.
#include "user/input.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "host/exit_status.h"
#include "host/utf8_characters.h"
#include "platform/text_encoding.h"
#include "user/cursor.h"
#include "user/desktop_windows.h"
#include "user/focus_activation.h"
#include "user/input_trace.h"
#include "user/message_queue.h"
#include "user/screen_resize.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

constexpr WPARAM kVkF10 = 0x79;
constexpr uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 2;  // either way from the first click, in pixels

struct LastClick {
  host::Button button;
  HWND hwnd;
  DWORD time;
  POINT pt;
};

// The last key that went down, as long as it is down: the one the host's text comes from.
struct HeldKey {
  WPARAM key;
  UINT message;  // WM_KEYDOWN or WM_SYSKEYDOWN
  HWND hwnd;     // where its key-down went
};

struct InputState {
  bool recheck_pending = false;
  HWND last_move_window = 0;
  POINT last_move_point{};
  std::array<bool, 256> keys{};
  HWND capture = 0;
  std::optional<LastClick> last_click;
  std::optional<HeldKey> held_key;
};

InputState& State() {
  static InputState state;
  return state;
}

LPARAM PointParam(POINT pt) { return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

WPARAM MouseKeyFlags() {
  const auto& keys = State().keys;
  WPARAM flags = 0;
  if (keys[VK_LBUTTON]) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON]) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON]) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT]) flags |= MK_SHIFT;
  if (keys[VK_CONTROL]) flags |= MK_CONTROL;
  return flags;
}

// A window gets no input while it, or a window it lies in, is disabled.
bool TakesInput(HWND hwnd) {
  for (const Window* window = FindWindow(hwnd); window != nullptr && !IsDesktop(window->handle);
       window = FindWindow(window->parent))
    if (window->style & WS_DISABLED) return false;
  return hwnd != 0;
}

// Where the mouse's messages go: the capture, else the window under the cursor if it takes input.
HWND MouseTarget() {
  if (State().capture != 0) return State().capture;
  const POINT at = CursorPosition();
  const HWND under = WindowFromScreenPoint(at.x, at.y);
  return TakesInput(under) ? under : 0;
}

POINT ClientPoint(HWND hwnd) {
  const POINT origin = ClientOrigin(*FindWindow(hwnd));
  const POINT at = CursorPosition();
  return {static_cast<int16_t>(at.x - origin.x), static_cast<int16_t>(at.y - origin.y)};
}

// Where in the target the cursor is: HTCLIENT under capture and for windows without a frame.
LRESULT HitTest(HWND target) {
  const Window* window = FindWindow(target);
  if (State().capture != 0 || window == nullptr || !HasFrame(*window)) return HTCLIENT;
  return SendMessage(target, WM_NCHITTEST, 0, PointParam(CursorPosition()));
}

// A mouse message for the client area, or its WM_NC twin for the frame.
MSG MouseMessage(HWND target, UINT client_message, LRESULT hit) {
  if (hit == HTCLIENT) return MakeMessage(target, client_message, MouseKeyFlags(), PointParam(ClientPoint(target)));
  constexpr UINT kToNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
  return MakeMessage(target, client_message - kToNonClient, static_cast<WPARAM>(hit), PointParam(CursorPosition()));
}

// A WM_MOUSEMOVE when the window under the cursor, or the cursor's place in it, changed;
// none while the cursor's place is a guess, so that the first one is where the pointer is.
void QueueMouseMove() {
  State().recheck_pending = false;
  if (CursorAwaitsPointer()) return;
  const HWND target = MouseTarget();
  if (target == 0) {
    State().last_move_window = 0;
    return;
  }
  const POINT pt = ClientPoint(target);
  if (target == State().last_move_window && pt.x == State().last_move_point.x && pt.y == State().last_move_point.y)
    return;
  State().last_move_window = target;
  State().last_move_point = pt;
  QueueInput(MouseMessage(target, WM_MOUSEMOVE, HitTest(target)));
}

WPARAM ButtonKey(host::Button button) {
  switch (button) {
    case host::Button::left: return VK_LBUTTON;
    case host::Button::right: return VK_RBUTTON;
    case host::Button::middle: return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

UINT ButtonDownMessage(host::Button button) {
  switch (button) {
    case host::Button::left: return WM_LBUTTONDOWN;
    case host::Button::right: return WM_RBUTTONDOWN;
    case host::Button::middle: return WM_MBUTTONDOWN;
  }
  return WM_LBUTTONDOWN;
}

// On a frame, double clicks come whatever the class; in the client area with CS_DBLCLKS.
bool IsDoubleClick(const MSG& down, host::Button button, bool on_frame) {
  const auto& last = State().last_click;
  if ((!on_frame && !(ClassOf(*FindWindow(down.hwnd)).style & CS_DBLCLKS)) || !last) return false;
  return last->button == button && last->hwnd == down.hwnd && down.time - last->time <= kDoubleClickMs &&
         std::abs(down.pt.x - last->pt.x) <= kDoubleClickDistance &&
         std::abs(down.pt.y - last->pt.y) <= kDoubleClickDistance;
}

// A window with a frame may refuse to be activated by a click (a menu does).
bool MouseActivates(HWND target, LRESULT hit, UINT message) {
  const Window* window = FindWindow(target);
  if (window == nullptr || !HasFrame(*FindWindow(TopLevelOf(target)))) return true;
  const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, TopLevelOf(target),
                                     MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(message)));
  return answer != MA_NOACTIVATE;
}

void TranslateButton(host::Button button, bool down) {
  if (down && GetActiveWindow() == 0) ReactivateProgram();
  QueueMouseMove();
  State().keys[ButtonKey(button)] = down;
  const HWND target = MouseTarget();
  if (target == 0) return;
  const LRESULT hit = HitTest(target);
  if (down && TopLevelOf(target) != GetActiveWindow() && MouseActivates(target, hit, ButtonDownMessage(button)))
    Activate(TopLevelOf(target), WA_CLICKACTIVE, false);
  if (FindWindow(target) == nullptr) return;  // gone while being activated
  MSG msg = MouseMessage(target, ButtonDownMessage(button), hit);
  if (!down) {
    msg.message += 1;  // the up message follows the down message
  } else if (IsDoubleClick(msg, button, hit != HTCLIENT)) {
    msg.message += 2;
    State().last_click.reset();
  } else {
    State().last_click = LastClick{button, target, msg.time, msg.pt};
  }
  QueueInput(msg);
}

// The character a key makes without the host reporting text; 0 for none.
BYTE CharacterOfKey(WPARAM key, bool control) {
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_BACK: return static_cast<BYTE>(key);
    default: return control && key >= 'A' && key <= 'Z' ? static_cast<BYTE>(key - 'A' + 1) : 0;
  }
}

BYTE SystemCharacterOfKey(WPARAM key, bool shift) {
  if ((key >= '0' && key <= '9') || key == VK_SPACE) return static_cast<BYTE>(key);  // Alt+Space: the system menu
  if (key >= 'A' && key <= 'Z') return static_cast<BYTE>(shift ? key : key - 'A' + 'a');
  return 0;
}

// The character TranslateMessage makes of a key-down message, with the keys down now.
BYTE CharacterOfKeyDown(UINT message, WPARAM key) {
  if (message == WM_KEYDOWN) return CharacterOfKey(key, State().keys[VK_CONTROL]);
  if (message == WM_SYSKEYDOWN && State().keys[VK_MENU]) return SystemCharacterOfKey(key, State().keys[VK_SHIFT]);
  return 0;
}

// Where keys go, and whether as system keys.
struct KeyTarget {
  HWND hwnd;
  bool system;
};

KeyTarget KeyTargetNow() {
  const auto& keys = State().keys;
  if (GetFocus() != 0) return {GetFocus(), keys[VK_MENU] && !keys[VK_CONTROL]};
  return {GetActiveWindow(), true};
}

void TranslateKey(WPARAM key, bool down) {
  if (key > 0xFF) return;
  if (down && GetActiveWindow() == 0) ReactivateProgram();
  auto& keys = State().keys;
  const bool was_down = keys[key];
  if (down) keys[key] = true;
  const KeyTarget target = KeyTargetNow();
  const bool alt = keys[VK_MENU];
  if (!down) keys[key] = false;
  const bool system = target.system || key == kVkF10;
  const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  if (down) {
    State().held_key = HeldKey{key, message, target.hwnd};
  } else if (State().held_key && State().held_key->key == key) {
    State().held_key.reset();
  }
  if (target.hwnd == 0) return;
  DWORD flags = 1;  // repeat count
  if (alt) flags |= 1u << 29;
  if (was_down) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  QueueInput(MakeMessage(target.hwnd, message, key, static_cast<LPARAM>(flags)));
}

// The text of a key goes where the key went down, as TranslateMessage would address it,
// even when that key's message has moved the focus since (a key that wakes a saver opens
// a prompt, and the prompt must not receive the key's character).
KeyTarget TextTarget() {
  const auto& held = State().held_key;
  if (held && held->hwnd != 0 && IsWindow(held->hwnd)) return {held->hwnd, held->message == WM_SYSKEYDOWN};
  return KeyTargetNow();
}

void TranslateText(const std::string& utf8) {
  const KeyTarget target = TextTarget();
  if (target.hwnd == 0) return;
  const auto& held = State().held_key;
  if (held && CharacterOfKeyDown(held->message, held->key) != 0) return;
  const UINT message = target.system ? WM_SYSCHAR : WM_CHAR;
  for (const std::string& character : host::SplitUtf8Characters(utf8)) {
    const LPARAM flags = Cp1252CanHold(character) ? 1 : 1 | KF_NOTINCODEPAGE;
    for (const char c : Utf8ToCp1252(character))
      QueueInput(MakeMessage(target.hwnd, message, static_cast<BYTE>(c), flags));
  }
}

// A request to end (the window manager's close, another client's WM_DELETE_WINDOW) closes
// the active window, as its close box would, however often it comes: the program decides,
// and one that refuses, as a protected saver does, runs on. Only a program without a window
// to ask is ended by it.
void TranslateTerminate() {
  if (GetActiveWindow() == 0) ReactivateProgram();
  const HWND active = GetActiveWindow();
  if (active == 0) {
    EndRun(host::kTerminatedExitStatus);
    return;
  }
  PostMessage(active, WM_CLOSE, 0, 0);
}

}  // namespace

void TranslateInputEvent(const host::InputEvent& event) {
  using Kind = host::InputEvent::Kind;
  TraceInput(event);
  switch (event.kind) {
    case Kind::mouse_move:
      MoveCursorTo(event.x, event.y);
      QueueMouseMove();
      break;
    case Kind::button_down:
    case Kind::button_up: TranslateButton(event.button, event.kind == Kind::button_down); break;
    case Kind::key_down:
    case Kind::key_up: TranslateKey(event.key, event.kind == Kind::key_down); break;
    case Kind::character: TranslateText(event.text); break;
    case Kind::deactivate: DeactivateProgram(); break;
    case Kind::activate:
      if (GetActiveWindow() == 0) ReactivateProgram();
      break;
    case Kind::terminate: TranslateTerminate(); break;
    case Kind::resize: ResizeScreen(event.x, event.y); break;
    case Kind::window_moved: MoveByDesktop(event.window, event.x, event.y); break;
    case Kind::window_activated: ActivateByDesktop(event.window); break;
    case Kind::window_close: CloseByDesktop(event.window); break;
  }
}

void RecheckWindowUnderCursor() { State().recheck_pending = true; }

void DeliverPendingMouseMove() {
  if (State().recheck_pending) QueueMouseMove();
}

bool IsKeyDown(WPARAM key) { return key <= 0xFF && State().keys[key]; }

void ReleaseCaptureOf(HWND hwnd) {
  if (State().capture != 0 && IsSelfOrAncestor(hwnd, State().capture)) ReleaseCapture();
}

void ResetInput() { State() = InputState{}; }

}  // namespace platform::user

using namespace platform::user;

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  const BYTE character = CharacterOfKeyDown(msg->message, msg->wParam);
  if (character == 0) return FALSE;
  const UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  PostNext(MSG{msg->hwnd, message, character, msg->lParam, msg->time, msg->pt});
  return TRUE;
}

HWND SetCapture(HWND hWnd) {
  const HWND previous = State().capture;
  State().capture = FindWindow(hWnd) && !IsDesktop(hWnd) ? hWnd : 0;
  return previous;
}

void ReleaseCapture() {
  State().capture = 0;
  RecheckWindowUnderCursor();
}

HWND GetCapture() { return State().capture; }

UINT GetDoubleClickTime() { return static_cast<UINT>(kDoubleClickMs); }

// The high bit says the key is down now, as far as the messages taken so far tell.
INT GetKeyState(INT key) {
  return key >= 0 && platform::user::IsKeyDown(static_cast<WPARAM>(key)) ? static_cast<INT>(0x8000) : 0;
}
