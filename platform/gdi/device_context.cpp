// Device contexts: creating and deleting them, their surfaces, clipping and saved states.
#include "gdi/device_context.h"

#include <cstring>

#include "gdi/dib_format.h"
#include "gdi/vga_colors.h"
#include "platform/display_mode.h"

namespace platform::gdi {
namespace {

// Turns a DC handle into a surface to draw on. The creators set the device kind, NewDC adds the
// default state and registers the DC, and GetTarget later picks the screen, the selected bitmap or
// the DIB's bits. Logical coordinates pass through the window and viewport mapping, and the
// target's origin is added last. SaveDC and RestoreDC copy the whole DcState, so selected objects,
// colours and mapping travel together while the device and its visible region stay as they are.
DcState DefaultState(Device device) {
  DcState state;
  state.brush = GetStockObject(WHITE_BRUSH);
  state.pen = GetStockObject(BLACK_PEN);
  state.palette = GetStockObject(DEFAULT_PALETTE);
  state.font = GetStockObject(SYSTEM_FONT);
  // Without a bitmap that can be found, FindTarget fails for a memory DC, so it starts with the
  // stock one.
  if (device == Device::memory) state.bitmap = StockBitmap();
  return state;
}

}  // namespace

// The device must be set beforehand because it decides the defaults; whatever state the caller
// filled in is overwritten.
HDC NewDC(DeviceContext dc) {
  dc.state = DefaultState(dc.device);
  return AddObject({std::move(dc)});
}

DeviceContext* FindDC(HDC hdc) { return Find<DeviceContext>(hdc); }

DrawTarget WholeSurfaceTarget(const Surface& surface) {
  DrawTarget target;
  target.surface = surface;
  target.whole_surface = true;
  // clip() builds its span over this field on each call, so the target can be returned by value.
  target.bounds_ = surface.bounds();
  return target;
}

namespace {

bool FindTarget(DeviceContext& dc, DrawTarget& target) {
  target = DrawTarget{};
  switch (dc.device) {
    case Device::screen:
      target.surface = ScreenSurface();
      target.visible = dc.visible;
      target.origin_x = dc.origin_x;
      target.origin_y = dc.origin_y;
      target.on_screen = true;
      break;
    case Device::memory: {
      Bitmap* bitmap = Find<Bitmap>(dc.state.bitmap);
      if (bitmap == nullptr) return false;
      target = WholeSurfaceTarget(bitmap->surface());
      break;
    }
    // Returns before the dithering choice below, which leaves dithers_brushes false.
    case Device::dib: target = WholeSurfaceTarget(dc.dib); return true;
  }
  // The display's driver dithers on the screen and on bitmaps in the screen's format; the
  // DIB driver paints the nearest colour.
  target.dithers_brushes = platform::CurrentDisplayMode().fixed_colors() && HoldsVgaColors(target.surface);
  return true;
}

}  // namespace

bool GetTarget(HDC hdc, DrawTarget& target) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || !FindTarget(*dc, target)) return false;
  // Set last, since FindTarget rebuilds the whole target and would wipe it.
  target.palette = dc->state.palette;
  return true;
}

void MarkDrawn(const DrawTarget& target, const Rect& rect) {
  if (target.on_screen && !IsEmpty(rect)) AddScreenDamage(rect);
}

// Scales only in MM_ANISOTROPIC; a zero window extent falls back to plain shifting, which avoids
// dividing by zero. With window origin 10 and extent 100, viewport origin 5 and extent 50, x = 31
// gives 21 * 50 / 100 = 10.5, rounded to 11, plus 5 = 16.
int LogicalToDeviceX(const DcState& state, int x) {
  if (state.map_mode != MM_ANISOTROPIC || state.window_ext.x == 0) return x - state.window_org.x + state.viewport_org.x;
  return MulDivRound(x - state.window_org.x, state.viewport_ext.x, state.window_ext.x) + state.viewport_org.x;
}

int LogicalToDeviceY(const DcState& state, int y) {
  if (state.map_mode != MM_ANISOTROPIC || state.window_ext.y == 0) return y - state.window_org.y + state.viewport_org.y;
  return MulDivRound(y - state.window_org.y, state.viewport_ext.y, state.window_ext.y) + state.viewport_org.y;
}

Rect LogicalToSurface(const DrawTarget& target, const DcState& state, int left, int top, int right, int bottom) {
  int x0 = LogicalToDeviceX(state, left) + target.origin_x;
  int x1 = LogicalToDeviceX(state, right) + target.origin_x;
  int y0 = LogicalToDeviceY(state, top) + target.origin_y;
  int y1 = LogicalToDeviceY(state, bottom) + target.origin_y;
  // Extents of opposite sign mirror an axis, and callers may pass the corners reversed, so the
  // edges are put in order after mapping.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1, y1};
}

}  // namespace platform::gdi

using platform::gdi::Device;
using platform::gdi::DeviceContext;
using platform::gdi::FindDC;

// The handle passed in is ignored: the result is the same memory DC whichever DC is named.
HDC CreateCompatibleDC(HDC) {
  DeviceContext dc;
  dc.device = Device::memory;
  return platform::gdi::NewDC(std::move(dc));
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void* initData) {
  if (driver == nullptr) return 0;
  if (std::strcmp(driver, "DISPLAY") == 0)
    return platform::CreateScreenDC(0, 0, {{0, 0, platform::ScreenWidth(), platform::ScreenHeight()}});
  if (std::strcmp(driver, "DIB") != 0 || initData == nullptr) return 0;
  DeviceContext dc;
  dc.device = Device::dib;
  // The DC draws straight into the caller's packed DIB, so that memory has to stay in place while
  // the DC is in use.
  if (!platform::gdi::DibDriverSurface(static_cast<const BITMAPINFOHEADER*>(initData), dc.dib)) return 0;
  return platform::gdi::NewDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  // Makes sure the handle names a DC, so that a brush or bitmap handle is not removed here.
  if (FindDC(hdc) == nullptr) return FALSE;
  return platform::gdi::RemoveObject(hdc) ? TRUE : FALSE;
}

INT SaveDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  dc->saved.push_back(dc->state);
  // The level counts from 1, which leaves 0 free to mean failure.
  return static_cast<INT>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT savedDC) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || dc->saved.empty()) return FALSE;
  const auto depth = static_cast<INT>(dc->saved.size());
  // With three states saved, -1 gives 3 + 1 - 1 = level 3 and -3 gives level 1; 0 stays 0 and is
  // refused below.
  const INT level = savedDC < 0 ? static_cast<INT>(depth + 1 + savedDC) : savedDC;  // -1 is the last saved
  if (level < 1 || level > depth) return FALSE;
  dc->state = dc->saved[level - 1u];
  // Drops the restored level and those saved after it, so a level can be restored only once.
  dc->saved.resize(level - 1u);
  return TRUE;
}

namespace {

// What the display reports of itself; memory DCs answer for the screen.
INT DisplayCaps(INT index) {
  const platform::DisplayMode& mode = platform::CurrentDisplayMode();
  switch (index) {
    case HORZRES: return static_cast<INT>(platform::ScreenWidth());
    case VERTRES: return static_cast<INT>(platform::ScreenHeight());
    case BITSPIXEL: return mode.bits_per_pixel;
    case PLANES: return mode.planes;
    case NUMCOLORS: return mode.colors;
    case SIZEPALETTE: return mode.palette_size;
    case NUMRESERVED: return mode.reserved;
    case COLORRES: return mode.palette_device() ? 18 : 0;  // six bits a gun in the DAC
    default: return 0;
  }
}

}  // namespace

INT GetDeviceCaps(HDC hdc, INT index) {
  platform::gdi::DrawTarget target;
  // Also fails for a memory DC whose bitmap is gone. Success means the handle is good, so dc below
  // needs no null check.
  if (!platform::gdi::GetTarget(hdc, target)) return 0;
  const DeviceContext* dc = FindDC(hdc);
  if (index == RASTERCAPS) {
    const INT caps = RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT | RC_STRETCHDIB;
    return dc->device != Device::dib && platform::CurrentDisplayMode().palette_device() ? caps | RC_PALETTE : caps;
  }
  if (dc->device != Device::dib) return DisplayCaps(index);
  switch (index) {
    case HORZRES: return static_cast<INT>(target.surface.width);
    case VERTRES: return static_cast<INT>(target.surface.height);
    case BITSPIXEL: return static_cast<INT>(target.surface.bits_per_pixel);
    case PLANES: return 1;
    // Without a colour table there is no count to give, hence -1.
    case NUMCOLORS: return target.surface.indexed() ? static_cast<INT>(target.surface.colors.size()) : -1;
    default: return 0;
  }
}
