// ShowWindow, MoveWindow, IsWindowVisible, GetClientRect, GetWindowRect, ClientToScreen,
// ScreenToClient, GetDesktopWindow. The client area is what the frame leaves of the window;
// without a frame it is the whole window.
#include "user/window_position.h"

#include <algorithm>

#include "user/focus_activation.h"
#include "user/frame.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// What the window shows, its children included.
Region OccupiedArea(const Window& window) { return VisibleRegion(window, false); }

// Comes after the rectangles, z-order and visibility have their new values, since both calls
// follow from the new layout.
void AfterGeometryChange() {
  RefreshWindowDCs();
  RecheckWindowUnderCursor();
}

}  // namespace

// Compares what could be seen before and after. If a sibling covered the right 40 columns of the
// window, `now` less the earlier region is those 40 columns, and only they are invalidated.
void RaiseWindow(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  Region exposed = OccupiedArea(*window);
  BringToTop(hwnd);
  Region now = OccupiedArea(*FindWindow(hwnd));
  Subtract(now, exposed);
  InvalidateScreenArea(hwnd, now, true);
  AfterGeometryChange();
}

// The reverse of RaiseWindow: the part seen before but not after now belongs to other windows, so
// the parent's side is repainted instead of this window. Children and the desktop are left alone,
// as neither is top-level.
void LowerWindow(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || !IsTopLevel(*window)) return;
  Region before = OccupiedArea(*window);
  SendToBottom(hwnd);
  Subtract(before, OccupiedArea(*FindWindow(hwnd)));
  RepaintUncovered(window->parent, before);
  AfterGeometryChange();
}

// Needs `rect` to be final. A window without a frame gets no message and its client area equals
// `rect`.
void UpdateClientArea(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  if (!HasFrame(*window)) {
    window->client = window->rect;
    return;
  }
  RECT client = ToRect(window->rect);
  // The procedure shrinks the rectangle in place, in the same parent coordinates as `rect`.
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  // The handler may have destroyed the window, so the earlier pointer is not used again.
  if ((window = FindWindow(hwnd)) == nullptr) return;
  // Whatever the procedure answers, the client area stays inside the window.
  const ScreenRect inside = Intersection(FromRect(client), window->rect);
  // An answer wholly outside becomes an empty area at the window's corner. For a window {10, 10,
  // 110, 60}, {14, 30, 106, 56} is kept as it is, while {0, 0, 5, 5} gives {10, 10, 10, 10}.
  window->client =
      IsEmpty(inside) ? ScreenRect{window->rect.left, window->rect.top, window->rect.left, window->rect.top} : inside;
}

void SendClientSize(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  const WORD width = static_cast<WORD>(window->client.right - window->client.left);
  const WORD height = static_cast<WORD>(window->client.bottom - window->client.top);
  SendMessage(hwnd, WM_SIZE, 0, MAKELONG(width, height));
}

// Does nothing when the state is already as asked, so callers need not test first. Activation and
// focus are not touched; ShowWindow and DestroyWindow call LeaveWindow for that.
void SetShown(HWND hwnd, bool shown) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || shown == ((window->style & WS_VISIBLE) != 0)) return;
  NoteChange(*window);
  if (shown) {
    window->style |= WS_VISIBLE;
    InvalidateWholeWindow(hwnd);
  } else {
    // Taken before the bit is cleared, because a hidden window has an empty visible region and
    // nothing behind it would be repainted.
    const Region uncovered = OccupiedArea(*window);
    window->style &= ~WS_VISIBLE;
    RepaintUncovered(window->parent, uncovered);
  }
  AfterGeometryChange();
}

}  // namespace platform::user

using namespace platform::user;

// Returns whether the window was visible before, not success. Every command but SW_HIDE shows the
// window at the size it has.
BOOL ShowWindow(HWND hWnd, INT command) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr || IsDesktop(hWnd)) return FALSE;
  const BOOL was_visible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  if (show != static_cast<bool>(was_visible)) {
    // Sent before the change, so the handler still sees the old visibility.
    SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
    SetShown(hWnd, show);
    if (!show) LeaveWindow(hWnd);
  }
  // The handlers above may have destroyed the window.
  window = FindWindow(hWnd);
  // Also reached when the window was already visible, so showing it again activates it. Children
  // are not activated, nor is a window shown with SW_SHOWNA.
  if (show && window != nullptr && IsTopLevel(*window) && command != SW_SHOWNA) Activate(hWnd, WA_ACTIVE, false);
  return was_visible;
}

BOOL IsWindowVisible(HWND hWnd) { return IsShown(hWnd) ? TRUE : FALSE; }

// Coordinates are the parent's client coordinates, or the screen's for a top-level window.
// Children need no update, because theirs are relative to this window. The messages come last,
// when the layout and the repaint requests are complete.
void MoveWindow(HWND hWnd, INT x, INT y, INT width, INT height, BOOL repaint) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || IsDesktop(hWnd)) return;
  width = std::max<INT>(width, 0);
  height = std::max<INT>(height, 0);
  const platform::ScreenRect old = window->rect;
  // Has to be read before `rect` changes. For a window moved 30 to the right, what is left after
  // subtracting the new area is the 30 columns on its old left side.
  Region uncovered = OccupiedArea(*window);
  window->rect = {x, y, x + width, y + height};
  NoteChange(*window);
  UpdateClientArea(hWnd);
  if ((window = FindWindow(hWnd)) == nullptr) return;
  Subtract(uncovered, OccupiedArea(*window));
  RepaintUncovered(window->parent, uncovered);
  if (repaint) InvalidateWholeWindow(hWnd);
  AfterGeometryChange();
  // WM_MOVE and WM_SIZE are sent only for what really changed. The handler of the first may
  // destroy the window; SendClientSize looks it up again.
  if (old.left != x || old.top != y)
    SendMessage(hWnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  if (old.right - old.left != width || old.bottom - old.top != height) SendClientSize(hWnd);
}

// The origin is always 0, 0, so right and bottom are the width and height. An unknown window gives
// an all-zero rectangle.
void GetClientRect(HWND hWnd, LPRECT rect) {
  const Window* window = FindWindow(hWnd);
  if (rect == nullptr) return;
  *rect = RECT{};
  if (window != nullptr)
    *rect = ToRect({0, 0, window->client.right - window->client.left, window->client.bottom - window->client.top});
}

// Lays out a frame around a 4096 by 4096 window and takes its margins. If the client area there is
// {4, 24, 4092, 4092}, the margins are 4, 24, 4 and 4, and a wanted client {0, 0, 200, 100}
// becomes {-4, -24, 204, 104}.
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu: there are no menu bars*/, DWORD exStyle) {
  if (rect == nullptr) return;
  constexpr int kLarge = 0x1000;  // any size that leaves room for the frame
  const platform::ScreenRect client = LayoutFrame(style, exStyle, kLarge, kLarge).client;
  rect->left = static_cast<int16_t>(rect->left - client.left);
  rect->top = static_cast<int16_t>(rect->top - client.top);
  rect->right = static_cast<int16_t>(rect->right + (kLarge - client.right));
  rect->bottom = static_cast<int16_t>(rect->bottom + (kLarge - client.bottom));
}

void GetWindowRect(HWND hWnd, LPRECT rect) {
  const Window* window = FindWindow(hWnd);
  if (rect == nullptr) return;
  *rect = RECT{};
  // The rectangle as placed, including parts outside the parent or the screen.
  if (window != nullptr) *rect = ToRect(UnclippedScreenRectOf(*window));
}

// An unknown window leaves the point as it was.
void ClientToScreen(HWND hWnd, LPPOINT point) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr || point == nullptr) return;
  const POINT origin = ClientOrigin(*window);
  point->x = static_cast<int16_t>(point->x + origin.x);
  point->y = static_cast<int16_t>(point->y + origin.y);
}

void ScreenToClient(HWND hWnd, LPPOINT point) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr || point == nullptr) return;
  const POINT origin = ClientOrigin(*window);
  point->x = static_cast<int16_t>(point->x - origin.x);
  point->y = static_cast<int16_t>(point->y - origin.y);
}

HWND GetDesktopWindow() { return Desktop().handle; }  // with the screen's size as it is now
