// The window table, the tree under the desktop, z-order, coordinates and hit testing.
#include "user/window_tree.h"

#include <algorithm>

#include "kernel/handle_table.h"

namespace platform::user {
namespace {

// The state shared by all the functions here. Because the windows are boxed, a Window keeps its
// address while the table grows; a pointer to it holds until that window is removed. `desktop` is
// 0 until something first asks for the desktop.
struct WindowTable {
  HandleTable<std::unique_ptr<Window>> windows;  // boxed: callbacks may add windows
  HWND desktop = 0;
  uint64_t top_level_changes = 0;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

// The desktop is an ordinary table entry with parent 0, which is where walks up the tree end. It
// is visible from the start, so it does not hide what is under it.
HWND CreateDesktop() {
  auto desktop = std::make_unique<Window>();
  desktop->style = WS_VISIBLE;
  desktop->procedure = DefWindowProc;
  return AddWindow(std::move(desktop));
}

// The list includes the window itself. The window's parent must be in the table, so this cannot be
// used on the desktop.
std::vector<HWND>& SiblingsOf(const Window& window) { return FindWindow(window.parent)->children; }

// Top-level windows with WS_EX_TOPMOST, and the windows they own, stay above all others.
bool IsTopmost(const Window& window) {
  if (!IsTopLevel(window)) return false;
  if (window.ex_style & WS_EX_TOPMOST) return true;
  const Window* owner = FindWindow(window.owner);
  // The property passes down chains of owners: a dialog without the style bit is topmost if its
  // owner is, or its owner's owner.
  return owner != nullptr && IsTopmost(*owner);
}

bool IsTopmostHandle(HWND hwnd) { return IsTopmost(*FindWindow(hwnd)); }

// Where a window goes among its siblings when it is raised: above all of them, except that a
// top-level window that is not topmost goes below the topmost ones.
std::size_t TopPositionFor(const Window& window, const std::vector<HWND>& siblings) {
  // Relies on the topmost windows standing first in the list. With two topmost windows and then a
  // plain one, another plain window goes to index 2, and a topmost one or a child to index 0.
  if (!IsTopLevel(window) || IsTopmost(window)) return 0;
  const auto first_other = std::find_if_not(siblings.begin(), siblings.end(), IsTopmostHandle);
  return static_cast<std::size_t>(first_other - siblings.begin());
}

void PlaceOnTop(Window& window) {
  NoteChange(window);
  auto& siblings = SiblingsOf(window);
  // Removed first, so that the position is counted in the list the window is then inserted into.
  std::erase(siblings, window.handle);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(TopPositionFor(window, siblings)), window.handle);
}

// Right and bottom are outside, so adjoining rectangles share no point and an empty one contains
// none. For {0, 0, 10, 10}, x = 9 is inside and x = 10 is not.
bool Contains(const ScreenRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A group box, say, answers WM_NCHITTEST with HTTRANSPARENT: the controls inside it get the mouse.
bool IsTransparentAt(HWND hwnd, int x, int y) {
  const LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  return static_cast<INT>(SendMessage(hwnd, WM_NCHITTEST, 0, at)) == HTTRANSPARENT;
}

// Children are listed topmost first, so the first that is visible, contains the point and is not
// transparent wins; a lower sibling is tried only when the upper ones are passed over.
HWND ChildFromScreenPoint(const Window& parent, int x, int y) {
  for (HWND child : parent.children) {
    const Window* window = FindWindow(child);
    if (!(window->style & WS_VISIBLE) || !Contains(ScreenRectOf(*window), x, y)) continue;
    if (IsTransparentAt(child, x, y)) continue;
    // The search goes deeper only inside the client area; a point on the frame belongs to the
    // child itself.
    const HWND deeper = Contains(ClientScreenRectOf(*window), x, y) ? ChildFromScreenPoint(*window, x, y) : 0;
    return deeper != 0 ? deeper : child;
  }
  return 0;
}

}  // namespace

ScreenRect FromRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Narrows to 16 bits: only -32768 to 32767 comes through unchanged, and 40000 would become -25536.
RECT ToRect(const ScreenRect& rect) {
  return {static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top), static_cast<int16_t>(rect.right),
          static_cast<int16_t>(rect.bottom)};
}

// Null for 0 or a handle no longer in use. A message handler can destroy windows, so code that
// sends a message has to look the window up again before using it.
Window* FindWindow(HWND hwnd) {
  std::unique_ptr<Window>* window = Table().windows.find(hwnd);
  return window ? window->get() : nullptr;
}

HWND DesktopHandle() {
  if (Table().desktop == 0) Table().desktop = CreateDesktop();
  return Table().desktop;
}

// Sets the rectangle on each call; reaching the desktop through FindWindow gives the size from the
// last call here.
Window& Desktop() {
  Window& desktop = *FindWindow(DesktopHandle());
  desktop.rect = {0, 0, ScreenWidth(), ScreenHeight()};  // the screen may have been made anew
  desktop.client = desktop.rect;                         // the desktop has no frame
  return desktop;
}

// The test for 0 matters before the desktop exists, when its stored handle is 0 as well. This does
// not create the desktop.
bool IsDesktop(HWND hwnd) { return hwnd != 0 && hwnd == Table().desktop; }

// Falls back to a shared default class, so callers need no null test for the desktop, which has no
// class.
const WindowClass& ClassOf(const Window& window) {
  static const WindowClass none;
  const WindowClass* window_class = WindowClassOf(window.class_handle);
  return window_class ? *window_class : none;
}

bool AnyWindowOfClass(uint16_t class_handle) {
  bool any = false;
  Table().windows.for_each(
      [&](HWND, const std::unique_ptr<Window>& window) { any = any || window->class_handle == class_handle; });
  return any;
}

// Only stores the window and tells it its handle. It is in no sibling list until InsertIntoZOrder
// is called.
HWND AddWindow(std::unique_ptr<Window> window) {
  const HWND hwnd = Table().windows.add(std::move(window));  // 0 when the table is full
  if (hwnd != 0) FindWindow(hwnd)->handle = hwnd;
  return hwnd;
}

// RemoveFromZOrder has to come first: the walks over sibling lists dereference each listed handle
// without a test.
void RemoveWindow(HWND hwnd) { Table().windows.remove(hwnd); }

std::size_t WindowCount() {
  const std::size_t live = Table().windows.live_count();
  // The desktop is in the table but is nobody's window; before it is made there is nothing to take
  // off.
  return Table().desktop != 0 ? live - 1 : live;
}

// Drops all records without sending messages, the desktop's too. With its handle back at 0, the
// next DesktopHandle call makes a new one.
void ResetWindows() {
  Table().windows.clear();
  Table().desktop = 0;
}

// False for the desktop itself, whose parent is 0.
bool IsTopLevel(const Window& window) { return IsDesktop(window.parent); }

bool HasFrame(const Window& window) {
  // A caption needs no test of its own, since WS_CAPTION is made of WS_BORDER and WS_DLGFRAME.
  return (window.style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) || (window.ex_style & WS_EX_DLGMODALFRAME);
}

// For a button in a dialog this is the dialog; for the desktop or an unknown handle it is 0.
HWND TopLevelOf(HWND hwnd) {
  for (const Window* window = FindWindow(hwnd); window != nullptr && !IsDesktop(window->handle);
       window = FindWindow(window->parent))
    if (IsTopLevel(*window)) return window->handle;
  return 0;
}

// Follows parents, not owners: a dialog is not inside the window that owns it. The desktop counts
// as an ancestor of the windows under it.
bool IsSelfOrAncestor(HWND ancestor, HWND hwnd) {
  for (const Window* window = FindWindow(hwnd); window != nullptr; window = FindWindow(window->parent))
    if (window->handle == ancestor) return true;
  return false;
}

// An unknown window is not shown. The desktop is, as the loop ends before testing it.
bool IsShown(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  for (; window != nullptr && !IsDesktop(window->handle); window = FindWindow(window->parent))
    if (!(window->style & WS_VISIBLE)) return false;
  return true;
}

// A reference to the live list, which changes as windows are made, raised or destroyed; loops that
// do any of that take a copy.
const std::vector<HWND>& TopLevelWindows() { return Desktop().children; }

uint64_t TopLevelChanges() { return Table().top_level_changes; }

void NoteChange(const Window& window) {
  if (IsTopLevel(window)) ++Table().top_level_changes;
}

void InsertIntoZOrder(Window& window) {
  SiblingsOf(window).push_back(window.handle);
  PlaceOnTop(window);
}

void RemoveFromZOrder(const Window& window) {
  NoteChange(window);
  // Needs the parent still in the table, so children are taken out before their parent is removed.
  std::erase(SiblingsOf(window), window.handle);
}

void BringToTop(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || IsDesktop(hwnd)) return;
  PlaceOnTop(*window);
  if (!IsTopLevel(*window)) return;
  // Its owned windows come along, above it, keeping their order.
  const std::vector<HWND> order = TopLevelWindows();
  // Goes from the bottom up, each raised window landing above the last. With M just raised the
  // order is M, D1, D2, X; if M owns D1 and D2, raising D2 and then D1 gives D1, D2, M, X. The
  // recursion brings along what those own in turn.
  for (auto owned = order.rbegin(); owned != order.rend(); ++owned)
    if (FindWindow(*owned)->owner == hwnd) BringToTop(*owned);
}

void SendToBottom(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || IsDesktop(hwnd)) return;
  NoteChange(*window);
  auto& siblings = SiblingsOf(*window);
  // Comes before any position is taken, because erasing invalidates iterators into the list.
  std::erase(siblings, hwnd);
  auto position = siblings.end();
  // A topmost window goes just after the last topmost one: lowering A in A, B, C, where A and B
  // are topmost, gives B, A, C.
  if (IsTopmost(*window)) position = std::find_if_not(siblings.begin(), siblings.end(), IsTopmostHandle);
  siblings.insert(position, hwnd);
}

// Works with ClientOrigin, each calling the other one level up until the desktop gives 0, 0. With
// the parent's client origin at 100, 50 and `rect` starting at 10, 20, the result is 110, 70.
POINT WindowOrigin(const Window& window) {
  if (IsDesktop(window.handle)) return {0, 0};
  const Window* parent = FindWindow(window.parent);
  const POINT base = parent != nullptr ? ClientOrigin(*parent) : POINT{0, 0};
  return {static_cast<int16_t>(base.x + window.rect.left), static_cast<int16_t>(base.y + window.rect.top)};
}

POINT ClientOrigin(const Window& window) {
  if (IsDesktop(window.handle)) return {0, 0};
  const POINT origin = WindowOrigin(window);
  // `client` and `rect` use the same coordinates, so their difference is the frame's thickness: 14
  // less 10 adds 4.
  return {static_cast<int16_t>(origin.x + window.client.left - window.rect.left),
          static_cast<int16_t>(origin.y + window.client.top - window.rect.top)};
}

ScreenRect UnclippedScreenRectOf(const Window& window) {
  const POINT origin = WindowOrigin(window);
  return Offset(window.rect, origin.x - window.rect.left, origin.y - window.rect.top);
}

// Not clipped by the ancestors; callers intersect it with a clipped rectangle where that matters.
ScreenRect ClientScreenRectOf(const Window& window) {
  if (IsDesktop(window.handle)) return window.rect;
  const POINT origin = ClientOrigin(window);
  return Offset(window.client, origin.x - window.client.left, origin.y - window.client.top);
}

ScreenRect ScreenRectOf(const Window& window) {
  const ScreenRect rect = UnclippedScreenRectOf(window);
  const Window* parent = FindWindow(window.parent);
  // A top-level window is not cut to the screen here; VisibleRegion does that.
  if (parent == nullptr || IsDesktop(parent->handle)) return rect;
  // Children keep to the parent's client area; the parent's is clipped by its own ancestors.
  return Intersection(rect, Intersection(ScreenRectOf(*parent), ClientScreenRectOf(*parent)));
}

// Starts from the clipped rectangle and takes away what lies above. The result is in screen
// coordinates, and empty if the window or an ancestor is hidden.
Region VisibleRegion(const Window& window, bool clip_children) {
  if (!IsShown(window.handle)) return {};
  Region visible = Intersection(Region{ScreenRectOf(window)}, Desktop().rect);
  // Siblings above the window, and above each of its ancestors, cover it.
  for (const Window* at = &window; at != nullptr && !IsDesktop(at->handle); at = FindWindow(at->parent)) {
    // Top-level windows always give way to those above them; a child does so only with
    // WS_CLIPSIBLINGS. The test is made anew for each ancestor.
    if (!IsTopLevel(*at) && !(at->style & WS_CLIPSIBLINGS)) continue;
    for (HWND sibling : SiblingsOf(*at)) {
      // The list is topmost first, so what follows the window itself lies below and covers
      // nothing.
      if (sibling == at->handle) break;
      const Window* above = FindWindow(sibling);
      // The sibling's own bit is enough, as it has the same parent and IsShown has already found
      // that visible.
      if (above->style & WS_VISIBLE) Subtract(visible, ScreenRectOf(*above));
    }
  }
  if (clip_children && (window.style & WS_CLIPCHILDREN))
    for (HWND child : window.children)
      if (const Window* below = FindWindow(child); below->style & WS_VISIBLE) Subtract(visible, ScreenRectOf(*below));
  return visible;
}

Region ClientVisibleRegion(const Window& window) {
  return Intersection(VisibleRegion(window), ClientScreenRectOf(window));
}

// 0 when only the desktop is under the point, since the search covers its children and not the
// desktop itself.
HWND WindowFromScreenPoint(int x, int y) { return ChildFromScreenPoint(Desktop(), x, y); }

}  // namespace platform::user
