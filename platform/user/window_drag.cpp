#include "user/window_drag.h"

#include <algorithm>

#include "user/cursor.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

constexpr int kKeyStep = 8;    // pixels an arrow key moves the window
constexpr int kKeepShown = 8;  // of the grabbed point, kept on the screen

struct Drag {
  HWND hwnd;
  ScreenRect start;  // in the parent's client coordinates
  POINT grab;        // the cursor when the move began
  POINT cursor;      // where the cursor was last seen
  POINT offset{};
};

void Place(Drag& drag, int dx, int dy) {
  dx = std::clamp(dx, kKeepShown - drag.grab.x, ScreenWidth() - kKeepShown - drag.grab.x);
  dy = std::clamp(dy, kKeepShown - drag.grab.y, ScreenHeight() - kKeepShown - drag.grab.y);
  if (dx == drag.offset.x && dy == drag.offset.y) return;
  drag.offset = {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
  MoveWindow(drag.hwnd, static_cast<INT>(drag.start.left + dx), static_cast<INT>(drag.start.top + dy),
             static_cast<INT>(drag.start.right - drag.start.left), static_cast<INT>(drag.start.bottom - drag.start.top),
             TRUE);
}

// Handles one message of the move; true when the move is over.
bool Step(Drag& drag, const MSG& msg, bool with_mouse) {
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      // The window follows the cursor's own moves, not the reports that the window moved
      // under a cursor that stayed.
      const int dx = msg.pt.x - drag.cursor.x, dy = msg.pt.y - drag.cursor.y;
      drag.cursor = msg.pt;
      if (dx != 0 || dy != 0) Place(drag, drag.offset.x + dx, drag.offset.y + dy);
      return false;
    }
    case WM_LBUTTONUP: return with_mouse;
    case WM_LBUTTONDOWN: return !with_mouse;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (msg.wParam) {
        case VK_LEFT: Place(drag, drag.offset.x - kKeyStep, drag.offset.y); return false;
        case VK_RIGHT: Place(drag, drag.offset.x + kKeyStep, drag.offset.y); return false;
        case VK_UP: Place(drag, drag.offset.x, drag.offset.y - kKeyStep); return false;
        case VK_DOWN: Place(drag, drag.offset.x, drag.offset.y + kKeyStep); return false;
        case VK_RETURN: return true;
        case VK_ESCAPE: Place(drag, 0, 0); return true;
        default: return false;
      }
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return false;
    default: DispatchMessage(&msg); return false;
  }
}

}  // namespace

void DragWindow(HWND hwnd, bool with_mouse) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr || IsDesktop(hwnd)) return;
  Drag drag{hwnd, window->rect, CursorPosition(), CursorPosition()};
  SetCapture(hwnd);
  MSG msg;
  while (FindWindow(hwnd) != nullptr) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<INT>(msg.wParam));  // for the loop outside
      break;
    }
    if (Step(drag, msg, with_mouse)) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace platform::user
