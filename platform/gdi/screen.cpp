// The screen surface, what has changed on it since the host last showed it, and the DCs
// that draw on it.
#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "host/host.h"
#include "platform/screen_region.h"

namespace platform {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Past this many separate rectangles the damage is kept as their bounding box.
constexpr std::size_t kMaxDamageRects = 64;

// `pixels` holds the rows from the top down with no padding between them. The rectangles in
// `damage` lie within the screen and none contains another, though they may overlap.
struct Screen {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<ScreenRect> damage;
};

// Built on first use, black and 640 by 480, so that the size and pixel functions work even before
// CreateScreen is called.
Screen& TheScreen() {
  static Screen screen = [] {
    Screen fresh;
    fresh.width = kDefaultWidth;
    fresh.height = kDefaultHeight;
    fresh.pixels.assign(static_cast<std::size_t>(kDefaultWidth) * kDefaultHeight, 0);
    return fresh;
  }();
  return screen;
}

// Equal rectangles contain each other, so damage reported twice is kept once.
bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

ScreenRect Bounding(const ScreenRect& a, const ScreenRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The same area as the union of `rects`, as disjoint rectangles, so that no pixel is
// drawn twice (inversion would undo itself).
std::vector<ScreenRect> Disjoint(const std::vector<ScreenRect>& rects) {
  region::Region result;
  for (const ScreenRect& rect : rects) region::Add(result, rect);
  return result;
}

// The visible region as the DC keeps it: disjoint and within the screen.
std::vector<ScreenRect> ClipToScreen(const std::vector<ScreenRect>& visible) {
  const ScreenRect bounds{0, 0, ScreenWidth(), ScreenHeight()};
  std::vector<ScreenRect> clipped;
  // A rectangle wholly off the screen comes out of Intersect empty or inverted; region::Add inside
  // Disjoint drops it.
  for (const ScreenRect& rect : visible) clipped.push_back(gdi::Intersect(rect, bounds));
  return Disjoint(clipped);
}

}  // namespace

// Negative sizes count as 0. Assigning the pixels can move their storage, so pointers and views
// taken earlier must be fetched again.
void CreateScreen(int width, int height) {
  Screen& screen = TheScreen();
  screen.width = std::max(width, 0);
  screen.height = std::max(height, 0);
  screen.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, 0);
  // Old damage may lie outside the new size, so it is dropped and the whole new screen is reported
  // instead.
  screen.damage.clear();
  AddScreenDamage({0, 0, screen.width, screen.height});
}

int ScreenWidth() { return TheScreen().width; }
int ScreenHeight() { return TheScreen().height; }
uint32_t* ScreenPixels() { return TheScreen().pixels.data(); }

host::SurfaceView ScreenView() {
  const Screen& screen = TheScreen();
  return {screen.pixels.data(), screen.width, screen.height};
}

void AddScreenDamage(const ScreenRect& rect) {
  Screen& screen = TheScreen();
  const ScreenRect clipped = gdi::Intersect(rect, {0, 0, screen.width, screen.height});
  if (gdi::IsEmpty(clipped)) return;
  for (const ScreenRect& known : screen.damage)
    if (Contains(known, clipped)) return;
  // Dropping what the new rectangle covers comes before the count is tested, since it may free a
  // place and avoid the bounding box.
  std::erase_if(screen.damage, [&](const ScreenRect& known) { return Contains(clipped, known); });
  if (screen.damage.size() < kMaxDamageRects) {
    screen.damage.push_back(clipped);
    return;
  }
  // The 65th rectangle merges with the 64 kept into one box. The box may take in unchanged pixels,
  // but it misses no changed one.
  ScreenRect all = clipped;
  for (const ScreenRect& known : screen.damage) all = Bounding(all, known);
  screen.damage.assign(1, all);
}

// The exchange leaves an empty list behind, so each change is handed over once and later drawing
// starts a new list.
std::vector<ScreenRect> TakeScreenDamage() { return std::exchange(TheScreen().damage, {}); }

void PresentScreen() {
  const std::vector<ScreenRect> damage = TakeScreenDamage();
  if (damage.empty()) return;
  std::vector<host::Rect> rects;
  rects.reserve(damage.size());
  // The host takes a position and a size instead of two corners: left 10 and right 30 become 10
  // and a width of 20.
  for (const ScreenRect& rect : damage)
    rects.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  host::Current().present(ScreenView(), rects);
}

HDC CreateScreenDC(int origin_x, int origin_y, std::vector<ScreenRect> visible) {
  gdi::DeviceContext dc;
  dc.device = gdi::Device::screen;
  dc.origin_x = origin_x;
  dc.origin_y = origin_y;
  dc.visible = ClipToScreen(visible);
  return gdi::NewDC(std::move(dc));
}

// Replaces just the origin and the visible region, so the rest of the DC's state survives a move.
// The region is clipped to the screen size at the time of the call.
void SetScreenDCGeometry(HDC hdc, int origin_x, int origin_y, std::vector<ScreenRect> visible) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (dc == nullptr || dc->device != gdi::Device::screen) return;
  dc->origin_x = origin_x;
  dc->origin_y = origin_y;
  dc->visible = ClipToScreen(visible);
}

namespace gdi {

// Points straight into the screen's pixels, so drawing through it needs no copy back, but it must
// not be kept across CreateScreen. The colour table is empty because 32-bit pixels hold colours
// themselves.
Surface ScreenSurface() {
  Screen& screen = TheScreen();
  return {reinterpret_cast<uint8_t*>(screen.pixels.data()),
          static_cast<ptrdiff_t>(screen.width) * 4,
          screen.width,
          screen.height,
          32,
          {}};
}

}  // namespace gdi
}  // namespace platform
