// SetCursor, ShowCursor, GetCursorPos, SetCursorPos. The host learns when the cursor is
// hidden or shown and when the program moves it.
#include "user/cursor.h"

#include <algorithm>
#include <optional>

#include "host/host.h"
#include "platform/screen.h"
#include "user/input.h"
#include "user/loaded_icons.h"

namespace platform::user {
namespace {

struct CursorState {
  std::optional<POINT> position;
  bool awaiting_pointer = false;  // the position is the centre until the host's first report
  std::optional<HCURSOR> shape;   // the arrow until the program sets one
  INT show_count = 0;
  bool shown_by_host = true;
  host::StockCursor host_shape = host::StockCursor::arrow;  // what the host was last told
};

CursorState& State() {
  static CursorState state;
  return state;
}

HCURSOR Shape() {
  if (!State().shape) State().shape = LoadCursor(0, IDC_ARROW);
  return *State().shape;
}

// The shape first, so that a cursor coming back never shows its old shape.
void TellHost() {
  // A null cursor has no shape to pass on; it only makes the cursor invisible below.
  if (Shape() != 0 && ShapeOfCursor(Shape()) != State().host_shape) {
    State().host_shape = ShapeOfCursor(Shape());
    host::Current().set_cursor_shape(State().host_shape);
  }
  // Hides and shows add up: two ShowCursor(FALSE) calls from 0 give -2, and it takes two
  // ShowCursor(TRUE) calls to be visible again.
  const bool visible = Shape() != 0 && State().show_count >= 0;
  if (visible == State().shown_by_host) return;
  State().shown_by_host = visible;
  host::Current().show_cursor(visible);
}

POINT OnScreen(int x, int y) {
  // On a screen 640 wide, x = 700 becomes 639. The inner max keeps the upper bound from falling
  // below 0, which std::clamp does not allow.
  x = std::clamp(x, 0, std::max(ScreenWidth() - 1, 0));
  y = std::clamp(y, 0, std::max(ScreenHeight() - 1, 0));
  return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

POINT CursorPosition() {
  if (!State().position) {
    const std::optional<host::Point> pointer = host::Current().pointer_position();
    State().position = pointer ? OnScreen(pointer->x, pointer->y) : OnScreen(ScreenWidth() / 2, ScreenHeight() / 2);
    State().awaiting_pointer = !pointer && host::Current().finds_pointer_on_entry();
  }
  return *State().position;
}

bool CursorAwaitsPointer() {
  CursorPosition();
  return State().awaiting_pointer;
}

void MoveCursorTo(int x, int y) {
  State().position = OnScreen(x, y);
  State().awaiting_pointer = false;
}

void SendSetCursor(const MSG& mouse_message) {
  // While a window holds the capture, no window is asked and the shape stays as it is.
  if (GetCapture() != 0) return;
  // Non-client mouse messages carry the hit-test code in wParam; client ones carry key flags
  // there, hence HTCLIENT.
  const bool on_frame = mouse_message.message >= WM_NCMOUSEMOVE && mouse_message.message <= WM_NCMBUTTONDBLCLK;
  const auto hit = static_cast<WORD>(on_frame ? mouse_message.wParam : HTCLIENT);
  SendMessage(mouse_message.hwnd, WM_SETCURSOR, mouse_message.hwnd, MAKELONG(hit, mouse_message.message));
}

void ResetCursor() { State() = CursorState{}; }

}  // namespace platform::user

using namespace platform::user;

HCURSOR SetCursor(HCURSOR cursor) {
  // Read before the change; on a first call this is the arrow, not 0.
  const HCURSOR previous = Shape();
  State().shape = cursor;
  TellHost();
  return previous;
}

INT ShowCursor(BOOL show) {
  State().show_count = static_cast<INT>(State().show_count + (show ? 1 : -1));
  TellHost();
  return State().show_count;
}

void GetCursorPos(LPPOINT point) {
  if (point != nullptr) *point = CursorPosition();
}

void SetCursorPos(INT x, INT y) {
  MoveCursorTo(x, y);
  // Read back so that the host gets the clamped point, not the raw arguments.
  const POINT at = CursorPosition();
  host::Current().warp_cursor(at.x, at.y);
  RecheckWindowUnderCursor();
}
