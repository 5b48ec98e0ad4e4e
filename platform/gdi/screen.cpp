// The screen surface, what has changed on it since the host last showed it, and the DCs
// that draw on it. On a palette device the surface holds indices, and the pixels that the
// host shows are made from them through the hardware palette, as a display's DAC did, one
// damaged rectangle at a time just before they are shown: both hosts, and every way a host
// has of presenting, keep their one 0x00RRGGBB form.
#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/hardware_palette.h"
#include "gdi/row_conversion.h"
#include "host/host.h"
#include "platform/display_mode.h"
#include "platform/screen_region.h"

namespace platform {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Past this many separate rectangles the damage is kept as their bounding box.
constexpr std::size_t kMaxDamageRects = 64;

struct Screen {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> own;    // the pixels shown, unless the host keeps them
  bool in_host_memory = false;  // the host's screen_memory() holds them
  std::vector<ScreenRect> damage;
  // A palette device's: the surface's indices, and where they differ from the pixels shown.
  int index_bits = 0;  // 0 on a true-colour display
  ptrdiff_t index_stride = 0;
  std::vector<uint8_t> indices;
  std::vector<ScreenRect> unshown;
};

Screen& TheScreen() {
  static Screen screen = [] {
    Screen fresh;
    fresh.width = kDefaultWidth;
    fresh.height = kDefaultHeight;
    fresh.own.assign(static_cast<std::size_t>(kDefaultWidth) * kDefaultHeight, 0);
    return fresh;
  }();
  return screen;
}

std::size_t PixelCount(const Screen& screen) { return static_cast<std::size_t>(screen.width) * screen.height; }

// Where the pixels are now: memory that the host lends may move while it waits. Should the
// host take it back, the screen starts black again in memory of its own, all to be shown.
uint32_t* Pixels(Screen& screen) {
  if (!screen.in_host_memory) return screen.own.data();
  host::Host* host = host::Installed();
  if (uint32_t* memory = host != nullptr ? host->screen_memory(screen.width, screen.height) : nullptr) return memory;
  screen.in_host_memory = false;
  screen.own.assign(PixelCount(screen), 0);
  screen.damage.assign(1, {0, 0, screen.width, screen.height});
  if (screen.index_bits != 0) screen.unshown = screen.damage;
  return screen.own.data();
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

// Adds `rect` (within the screen) to a list of damage, which keeps no rectangle inside another.
void AddDamage(std::vector<ScreenRect>& damage, const ScreenRect& rect) {
  for (const ScreenRect& known : damage)
    if (Contains(known, rect)) return;
  std::erase_if(damage, [&](const ScreenRect& known) { return Contains(rect, known); });
  if (damage.size() < kMaxDamageRects) {
    damage.push_back(rect);
    return;
  }
  ScreenRect all = rect;
  for (const ScreenRect& known : damage) all = Bounding(all, known);
  damage.assign(1, all);
}

// Makes the shown pixels of the damaged parts from the indices, through the hardware palette.
void ShowIndices(Screen& screen, uint32_t* shown) {
  if (screen.unshown.empty()) return;
  const std::array<gdi::Rgb, 256>& rgb = gdi::HardwareRgb();
  for (const ScreenRect& rect : std::exchange(screen.unshown, {})) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      const uint8_t* row = screen.indices.data() + y * screen.index_stride;
      uint32_t* out = shown + static_cast<std::size_t>(y) * screen.width;
      if (screen.index_bits == 8)
        gdi::IndicesToXrgb(row + rect.left, out + rect.left, rect.right - rect.left, rgb.data());
      else
        gdi::PackedIndicesToXrgb(row, screen.index_bits, rect.left, rect.right - rect.left, out + rect.left,
                                 rgb.data());
    }
  }
}

// The pixels shown, up to date with every drawing.
uint32_t* ShownPixels(Screen& screen) {
  uint32_t* shown = Pixels(screen);
  if (screen.index_bits != 0) ShowIndices(screen, shown);
  return shown;
}

}  // namespace

void CreateScreen(int width, int height) {
  Screen& screen = TheScreen();
  screen.width = std::max(width, 0);
  screen.height = std::max(height, 0);
  host::Host* host = host::Installed();
  uint32_t* memory = host != nullptr ? host->screen_memory(screen.width, screen.height) : nullptr;
  screen.in_host_memory = memory != nullptr;
  if (memory != nullptr) {
    std::fill_n(memory, PixelCount(screen), 0u);
    std::vector<uint32_t>().swap(screen.own);
  } else {
    screen.own.assign(PixelCount(screen), 0);
  }
  const DisplayMode& mode = CurrentDisplayMode();
  screen.index_bits = mode.indexed() ? mode.surface_bits : 0;
  screen.index_stride = (static_cast<ptrdiff_t>(screen.width) * screen.index_bits + 7) / 8;
  // Index 0 is black in every palette a display starts with.
  screen.indices.assign(static_cast<std::size_t>(screen.index_stride) * screen.height, 0);
  screen.damage.clear();
  screen.unshown.clear();
  AddScreenDamage({0, 0, screen.width, screen.height});
}

int ScreenWidth() { return TheScreen().width; }
int ScreenHeight() { return TheScreen().height; }
uint32_t* ScreenPixels() { return ShownPixels(TheScreen()); }

host::SurfaceView ScreenView() {
  Screen& screen = TheScreen();
  return {ShownPixels(screen), screen.width, screen.height};
}

void AddScreenDamage(const ScreenRect& rect) {
  Screen& screen = TheScreen();
  const ScreenRect clipped = gdi::Intersect(rect, {0, 0, screen.width, screen.height});
  if (gdi::IsEmpty(clipped)) return;
  AddDamage(screen.damage, clipped);
  if (screen.index_bits != 0) AddDamage(screen.unshown, clipped);
}

// The exchange leaves an empty list behind, so each change is handed over once and later drawing
// starts a new list.
std::vector<ScreenRect> TakeScreenDamage() { return std::exchange(TheScreen().damage, {}); }

void PresentScreen() {
  // The view first: a host that took its memory back leaves the whole screen damaged.
  const host::SurfaceView view = ScreenView();
  std::vector<ScreenRect> damage = TakeScreenDamage();
  if (damage.empty()) return;
  // Overlapping parts (an image's old and new place) are handed over once.
  if (std::vector<ScreenRect> disjoint = Disjoint(damage); disjoint.size() <= kMaxDamageRects) damage.swap(disjoint);
  std::vector<host::Rect> rects;
  rects.reserve(damage.size());
  for (const ScreenRect& rect : damage)
    rects.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  host::Current().present(view, rects);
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

Surface ScreenSurface() {
  Screen& screen = TheScreen();
  if (screen.index_bits != 0)
    return {screen.indices.data(), screen.index_stride, screen.width, screen.height,
            screen.index_bits,     HardwareColors(),    true};
  return {reinterpret_cast<uint8_t*>(Pixels(screen)),
          static_cast<ptrdiff_t>(screen.width) * 4,
          screen.width,
          screen.height,
          32,
          {}};
}

}  // namespace gdi
}  // namespace platform
