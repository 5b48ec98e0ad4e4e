// GetDC, ReleaseDC, BeginPaint, EndPaint, InvalidateRect, ValidateRect, UpdateWindow.
//
// Every window keeps the part of it that needs painting (its update region); WM_PAINT comes
// for it when the queue has nothing else. A window's DCs draw only on what of the window
// no other window covers, and BeginPaint's only on what needs painting. What a window
// uncovers when it goes or moves is painted again by the windows seen there.
#include "user/painting.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/palette_windows.h"
#include "platform/screen.h"
#include "user/message_queue.h"
#include "user/palette_messages.h"
#include "user/window_tree.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

// After this many rounds TakePaintMessage gives no message; a window still marked is found again
// at the next call.
constexpr int kMaxFramesPerLook = 256;

// Keeps what a DC was made for rather than where it lies: GeometryOf works out the origin and
// visible region anew from the window's present place.
struct WindowDC {
  HDC hdc;
  HWND hwnd;                          // 0 for the whole screen
  std::optional<Region> paint_limit;  // BeginPaint's: the update region, client coordinates
  bool whole_window = false;          // GetWindowDC's: the frame as well, from the window's corner
};

std::vector<WindowDC>& DCs() {
  static std::vector<WindowDC> dcs;
  return dcs;
}

// Both in screen coordinates.
struct Geometry {
  POINT origin{};
  Region visible;
};

Geometry GeometryOf(const WindowDC& dc) {
  const Window* window = FindWindow(dc.hwnd);
  // A window that no longer exists gets an empty region, so its DC draws nothing; only handle 0
  // gets the whole desktop.
  if (dc.hwnd == 0 || window == nullptr) return {{}, dc.hwnd == 0 ? Region{Desktop().rect} : Region{}};
  if (dc.whole_window) return {WindowOrigin(*window), VisibleRegion(*window)};
  Geometry geometry{ClientOrigin(*window), ClientVisibleRegion(*window)};
  // The limit is kept in client coordinates, so it follows a window that moves. With the client
  // origin at (100,50), a limit of (0,0)-(20,10) becomes (100,50)-(120,60) on the screen.
  if (dc.paint_limit)
    geometry.visible = Intersection(geometry.visible, Offset(*dc.paint_limit, geometry.origin.x, geometry.origin.y));
  return geometry;
}

HDC MakeDC(HWND hwnd, std::optional<Region> paint_limit, bool whole_window = false) {
  WindowDC dc{0, hwnd, std::move(paint_limit), whole_window};
  Geometry geometry = GeometryOf(dc);
  dc.hdc = CreateScreenDC(geometry.origin.x, geometry.origin.y, std::move(geometry.visible));
  if (dc.hdc == 0) return 0;
  InstallPaletteWindows();
  SetScreenDCWindow(dc.hdc, hwnd);
  DCs().push_back(std::move(dc));
  return dc.hdc;
}

// Takes `area` in screen coordinates and splits it between the frame, which is only flagged, and
// the client area, kept as a region in client coordinates. For a window at (0,0)-(100,100) whose
// client area starts at (4,24), the area (0,0)-(50,50) marks the frame and adds (0,0)-(46,26) to
// the update region.
void InvalidateArea(Window& window, const Region& area, bool erase, bool children) {
  if (!IsShown(window.handle)) return;
  const Region part = Intersection(area, ScreenRectOf(window));
  if (part.empty()) return;
  const Region inside = Intersection(part, ClientScreenRectOf(window));
  if (HasFrame(window)) {
    Region frame = part;
    Subtract(frame, ClientScreenRectOf(window));
    window.frame_dirty = window.frame_dirty || !frame.empty();
  }
  const POINT origin = ClientOrigin(window);
  Add(window.update, Offset(inside, -origin.x, -origin.y));
  // An erase once asked for stays pending, even when a later call asks for none.
  window.erase_pending = window.erase_pending || erase;
  if (!children) return;
  for (HWND child : window.children) InvalidateArea(*FindWindow(child), part, erase, true);
}

void FillDesktop(const Region& area) {
  const Region on_screen = Intersection(area, Desktop().rect);
  if (on_screen.empty()) return;
  // This DC is not entered in DCs(), so it must be deleted here. Its visible region keeps the fill
  // inside `on_screen`, though the bounding rectangle may be larger.
  const HDC hdc = CreateScreenDC(0, 0, on_screen);
  const RECT bounds = ToRect(Bounds(on_screen));
  const HBRUSH desktop = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
  FillRect(hdc, &bounds, desktop);
  DeleteObject(desktop);
  DeleteDC(hdc);
}

// The first window, in z-order and parents before children, that needs painting.
HWND FindWindowToPaint(HWND hwnd, HWND filter) {
  Window* window = FindWindow(hwnd);
  if (!(window->style & WS_VISIBLE)) return 0;
  const bool needs_paint = !window->update.empty() || window->frame_dirty;
  // The range 0, 0 leaves only the window filter to decide, as TakePaintMessage has checked the
  // range already. A window that fails it may still have children that pass.
  if (needs_paint && PassesFilter(MSG{hwnd, WM_PAINT, 0, 0, 0, {}}, filter, 0, 0)) return hwnd;
  for (HWND child : window->children)
    if (const HWND found = FindWindowToPaint(child, filter)) return found;
  return 0;
}

}  // namespace

void InvalidateScreenArea(HWND hwnd, const Region& area, bool erase) {
  if (Window* window = FindWindow(hwnd)) InvalidateArea(*window, area, erase, true);
}

void InvalidateWholeWindow(HWND hwnd) {
  if (Window* window = FindWindow(hwnd)) InvalidateArea(*window, Region{ScreenRectOf(*window)}, true, true);
}

// Goes through the children from front to back and takes each visible one's rectangle out of
// `area`, so those behind get only what is left. Of (0,0)-(100,10), a child at (0,0)-(60,10)
// leaves (60,0)-(100,10). The rest falls to the parent itself, without its children.
void RepaintUncovered(HWND parent, Region area) {
  const Window* container = FindWindow(parent);
  if (container == nullptr) return;
  for (HWND child : container->children) {
    Window* window = FindWindow(child);
    if (!(window->style & WS_VISIBLE)) continue;
    InvalidateArea(*window, area, true, true);
    Subtract(area, ScreenRectOf(*window));
  }
  if (IsDesktop(parent))
    FillDesktop(area);
  else
    InvalidateArea(*FindWindow(parent), area, true, false);
}

// A frame that needs painting is painted at once, before any client area is handed out.
bool PaintFrameIfDirty(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || !window->frame_dirty) return false;
  // Cleared before the message goes out, so that a frame marked again by the handler is not lost.
  window->frame_dirty = false;
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
  return true;
}

// Leaves the update region as it is: the same window is reported again until BeginPaint or
// ValidateRect empties it.
bool TakePaintMessage(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!InRange(WM_PAINT, first, last)) return false;
  // Each round paints one frame; a procedure that keeps marking its frame cannot hang this.
  for (int round = 0; round < kMaxFramesPerLook; ++round) {
    bool again = false;
    for (HWND top : TopLevelWindows()) {
      const HWND hwnd = FindWindowToPaint(top, filter);
      if (hwnd == 0) continue;
      // A window with only a dirty frame is finished here and gets no WM_PAINT; one whose client
      // area needs painting too goes on to the message.
      if (PaintFrameIfDirty(hwnd) && FindWindow(hwnd) != nullptr && FindWindow(hwnd)->update.empty()) {
        again = true;  // the windows may have changed meanwhile: look again from the top
        break;
      }
      if (FindWindow(hwnd) == nullptr) return false;
      *msg = MakeMessage(hwnd, WM_PAINT, 0, 0);
      return true;
    }
    if (!again) return false;
  }
  return false;
}

// Gives DCs still held the present origin and visible region of their windows; without it they
// would go on drawing by the old ones.
void RefreshWindowDCs() {
  for (const WindowDC& dc : DCs()) {
    Geometry geometry = GeometryOf(dc);
    SetScreenDCGeometry(dc.hdc, geometry.origin.x, geometry.origin.y, std::move(geometry.visible));
  }
}

void ReleaseWindowDCs(HWND hwnd) {
  // The predicate deletes the DC as well, which works because erase_if calls it exactly once for
  // each entry.
  std::erase_if(DCs(), [hwnd](const WindowDC& dc) {
    if (dc.hwnd != hwnd) return false;
    DeleteDC(dc.hdc);
    return true;
  });
}

void ResetPainting() {
  for (const WindowDC& dc : DCs()) DeleteDC(dc.hdc);
  DCs().clear();
}

}  // namespace platform::user

namespace platform {

std::size_t LiveWindowDCCount() { return user::DCs().size(); }

}  // namespace platform

using namespace platform::user;

HDC GetDC(HWND hWnd) {
  // The empty braces mean no paint limit at all, unlike an empty region, which would let nothing
  // be drawn.
  if (hWnd == 0 || IsDesktop(hWnd)) return MakeDC(0, {});  // the whole screen
  return FindWindow(hWnd) != nullptr ? MakeDC(hWnd, {}) : 0;
}

HDC GetWindowDC(HWND hWnd) {
  if (hWnd == 0 || IsDesktop(hWnd)) return MakeDC(0, {});
  return FindWindow(hWnd) != nullptr ? MakeDC(hWnd, {}, true) : 0;
}

// Finds the DC by its handle alone; one that is not in the list gives 0 and is not deleted.
INT ReleaseDC(HWND /*hWnd*/, HDC hdc) {
  auto& dcs = DCs();
  const auto it = std::find_if(dcs.begin(), dcs.end(), [hdc](const WindowDC& dc) { return dc.hdc == hdc; });
  if (it == dcs.end()) return 0;
  DeleteDC(hdc);
  dcs.erase(it);
  return 1;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr || paint == nullptr) return 0;
  // Region and flag are taken before WM_ERASEBKGND is sent, so what its handler invalidates waits
  // for the next WM_PAINT.
  Region update = std::move(window->update);
  const bool erase = window->erase_pending;
  window->update.clear();
  window->erase_pending = false;
  *paint = PAINTSTRUCT{};
  // Must come before MakeDC, which takes the region over.
  paint->rcPaint = ToRect(Bounds(update));
  paint->hdc = MakeDC(hWnd, std::move(update));
  // fErase is set when the handler returns 0, leaving the background to the caller.
  if (paint->hdc != 0 && erase) paint->fErase = SendMessage(hWnd, WM_ERASEBKGND, paint->hdc, 0) == 0;
  return paint->hdc;
}

void EndPaint(HWND hWnd, const PAINTSTRUCT* paint) {
  if (paint != nullptr) ReleaseDC(hWnd, paint->hdc);
}

void InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase) {
  if (hWnd == 0) {
    RepaintUncovered(DesktopHandle(), Region{rect ? FromRect(*rect) : Desktop().rect});
    return;
  }
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return;
  const POINT origin = ClientOrigin(*window);
  platform::ScreenRect area = ClientScreenRectOf(*window);
  // Clipped to the client area, so the frame is never marked from here.
  if (rect != nullptr) area = Intersection(area, Offset(FromRect(*rect), origin.x, origin.y));
  InvalidateArea(*window, Region{area}, erase, !(window->style & WS_CLIPCHILDREN));
}

void ValidateRect(HWND hWnd, const RECT* rect) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return;
  if (rect == nullptr)
    window->update.clear();
  else
    Subtract(window->update, FromRect(*rect));
  // After validating only a part, the erase stays pending for the rest.
  if (window->update.empty()) window->erase_pending = false;
}

// Sends WM_PAINT straight to the procedure, past the queue, and for this window only, not its
// children. The window is looked up after its frame is painted, since that handler may have
// destroyed it.
void UpdateWindow(HWND hWnd) {
  if (IsShown(hWnd)) PaintFrameIfDirty(hWnd);
  const Window* window = FindWindow(hWnd);
  if (window != nullptr && !window->update.empty() && IsShown(hWnd)) SendMessage(hWnd, WM_PAINT, 0, 0);
}
