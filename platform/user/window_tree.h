// The windows of USER: the table behind HWND, the tree of parents and children under the
// desktop, the z-order and the coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen_region.h"
#include "user/window_class.h"
#include "win16/user.h"

namespace platform::user {

using namespace region;

ScreenRect FromRect(const RECT& rect);
RECT ToRect(const ScreenRect& rect);

struct Window {
  HWND handle = 0;
  uint16_t class_handle = 0;  // 0 for the desktop, which has no registered class
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HINSTANCE instance = 0;
  HWND parent = 0;  // the desktop for a top-level window
  HWND owner = 0;   // top-level windows only
  WORD id = 0;      // child windows only
  std::string text;
  ScreenRect rect;             // in the parent's client coordinates (the screen for top-level windows)
  ScreenRect client;           // the client area, in the same coordinates; all of `rect` without a frame
  std::vector<HWND> children;  // topmost first
  std::vector<uint8_t> extra;
  bool destroying = false;
  // Painting: what needs it, in client coordinates, and whether it needs erasing first.
  Region update;
  bool erase_pending = false;
  bool frame_dirty = false;   // the frame needs WM_NCPAINT
  bool frame_active = false;  // the caption shows the active colours (WM_NCACTIVATE)
};

Window* FindWindow(HWND hwnd);
Window& Desktop();
HWND DesktopHandle();
bool IsDesktop(HWND hwnd);
const WindowClass& ClassOf(const Window& window);
bool AnyWindowOfClass(uint16_t class_handle);

HWND AddWindow(std::unique_ptr<Window> window);
void RemoveWindow(HWND hwnd);
std::size_t WindowCount();  // without the desktop
void ResetWindows();        // forgets every window but the desktop

bool IsTopLevel(const Window& window);
// Windows with a border, a dialog frame or a caption: only they hear the non-client
// messages, so windows without one behave as if frames did not exist.
bool HasFrame(const Window& window);
HWND TopLevelOf(HWND hwnd);
// `ancestor` itself or one of its ancestors is `hwnd`'s.
bool IsSelfOrAncestor(HWND ancestor, HWND hwnd);
// The window and every ancestor are visible.
bool IsShown(HWND hwnd);
// Top-level windows, topmost first.
const std::vector<HWND>& TopLevelWindows();
// Counts the changes of top-level windows that the desktop sees (made, destroyed, stacked,
// shown, hidden, moved, sized, restyled, retitled), so that what is built from them is built
// again only after one. NoteChange counts one of `window` if it is top-level.
uint64_t TopLevelChanges();
void NoteChange(const Window& window);

// Z-order: a new or raised window goes above its siblings, but a top-level window that is not
// topmost (WS_EX_TOPMOST, or owned by a topmost window) stays below the topmost ones, and
// owned windows stay above their owner.
void InsertIntoZOrder(Window& window);
void RemoveFromZOrder(const Window& window);
void BringToTop(HWND hwnd);
// Below its siblings, but a topmost window stays above those that are not.
void SendToBottom(HWND hwnd);

// Coordinates: the screen position of a window's client origin, and its rectangle on the
// screen, as placed and as clipped by its ancestors.
POINT ClientOrigin(const Window& window);
POINT WindowOrigin(const Window& window);
ScreenRect UnclippedScreenRectOf(const Window& window);
ScreenRect ClientScreenRectOf(const Window& window);
ScreenRect ScreenRectOf(const Window& window);
// What of the window can be seen: its screen rectangle without what covers it (and without
// its children, where it clips them and `clip_children`).
Region VisibleRegion(const Window& window, bool clip_children = true);
// The same within the client area: what the window's own DCs may draw on.
Region ClientVisibleRegion(const Window& window);
// The visible window under a screen point, the deepest child first; 0 for none.
HWND WindowFromScreenPoint(int x, int y);

}  // namespace platform::user
