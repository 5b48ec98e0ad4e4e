/*
 * Replaces the screen by one of another size, then brings the windows, their painting and the
 * cursor into line with it, in that order. The old size and the cursor position are read before
 * CreateScreen, because both are needed after it.
 */
#include "user/screen_resize.h"

#include <vector>

#include "platform/screen.h"
#include "user/cursor.h"
#include "user/input.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

bool Covers(const ScreenRect& rect, int width, int height) {
  return rect.left == 0 && rect.top == 0 && rect.right == width && rect.bottom == height;
}

}  // namespace

void ResizeScreen(int width, int height) {
  const int old_width = ScreenWidth();
  const int old_height = ScreenHeight();
  if (width == old_width && height == old_height) return;
  const POINT cursor = CursorPosition();
  CreateScreen(width, height);
  const std::vector<HWND> windows = TopLevelWindows();  // a copy: what a window does when moved may change the list
  for (const HWND hwnd : windows) {
    // Looked up anew for each handle, since moving an earlier window may have destroyed this one.
    const Window* window = FindWindow(hwnd);
    if (window != nullptr && Covers(window->rect, old_width, old_height)) MoveWindow(hwnd, 0, 0, width, height, FALSE);
  }
  for (const HWND hwnd : windows)
    if (FindWindow(hwnd) != nullptr) InvalidateRect(hwnd, nullptr, TRUE);
  MoveCursorTo(cursor.x, cursor.y);  // kept on the new screen
  RecheckWindowUnderCursor();
}

}  // namespace platform::user
