// What DefWindowProc does for the frame: WM_NCCALCSIZE, WM_NCHITTEST, WM_NCPAINT,
// WM_NCACTIVATE, the mouse on the frame (a drag on the caption moves the window, the
// system-menu box opens its menu, a double click on it closes the window) and Alt+Space.
#include "user/nonclient.h"

#include "user/frame.h"
#include "user/input.h"
#include "user/menus.h"
#include "user/window_drag.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// LayoutFrame sees only the size, so its client area counts from the window's corner and is moved
// back: a client left of 4 in a window at 100 becomes 104.
void CalculateClient(const Window& window, RECT* rect) {
  if (rect == nullptr) return;
  const ScreenRect outer = FromRect(*rect);
  const FrameLayout frame =
      LayoutFrame(window.style, window.ex_style, outer.right - outer.left, outer.bottom - outer.top);
  *rect = ToRect(Offset(frame.client, outer.left, outer.top));
}

// The int16_t casts restore the sign: a low word of 0xFFFF is x = -1, a point left of the screen's
// origin.
POINT PointOf(LPARAM lParam) {
  const auto value = static_cast<DWORD>(lParam);
  return {static_cast<int16_t>(LOWORD(value)), static_cast<int16_t>(HIWORD(value))};
}

}  // namespace

// True means handled, even where nothing was done; `result` is then 0 unless a case sets it.
// `hwnd` must name a live window.
bool DefaultNonClient(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  Window* window = FindWindow(hwnd);
  result = 0;
  switch (message) {
    case WM_NCCALCSIZE: CalculateClient(*window, reinterpret_cast<RECT*>(lParam)); return true;
    case WM_NCHITTEST: result = HitTestFrame(*window, PointOf(lParam)); return true;
    case WM_NCPAINT: PaintFrame(hwnd); return true;
    case WM_NCACTIVATE:
      // Set before PaintFrame, so that the frame is drawn in its new state.
      window->frame_active = wParam != FALSE;
      PaintFrame(hwnd);
      result = TRUE;
      return true;
    case WM_NCLBUTTONDOWN:
      // Sent as a command, so the window's own procedure sees it first. The hit code travels in
      // the low four bits.
      if (wParam == HTCAPTION) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
      return true;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTSYSMENU && SystemCommandEnabled(hwnd, SC_CLOSE)) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case WM_SYSCHAR:
      // Goes to the top-level window, so Alt+Space in a child opens the menu of the window around
      // it.
      if (wParam == ' ' && IsKeyDown(VK_MENU)) SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return true;
    default: return false;
  }
}

bool DefaultFrameCommand(HWND hwnd, WPARAM command) {
  // The mask drops the hit code: 0xF012 is SC_MOVE (0xF010) with HTCAPTION (2), which tells
  // DragWindow that the caption was pressed.
  switch (command & 0xFFF0) {
    case SC_MOVE: DragWindow(hwnd, (command & 0x000F) == HTCAPTION); return true;
    case SC_MOUSEMENU: TrackSystemMenu(hwnd, false); return true;
    case SC_KEYMENU: TrackSystemMenu(hwnd, true); return true;
    default: return false;
  }
}

}  // namespace platform::user
