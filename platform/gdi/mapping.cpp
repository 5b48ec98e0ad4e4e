// Mapping modes: MM_TEXT and MM_ANISOTROPIC with window and viewport origins and extents.
#include <utility>

#include "gdi/device_context.h"

using namespace platform::gdi;

namespace {

DWORD Pack(const POINT& point) { return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)); }

// Sets one of the DC's points and returns the old one, packed x low, y high.
DWORD Replace(HDC hdc, POINT DcState::*member, INT x, INT y) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  return Pack(std::exchange(dc->state.*member, POINT{x, y}));
}

}  // namespace

INT SetMapMode(HDC hdc, INT mode) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
  return std::exchange(dc->state.map_mode, mode);
}

INT GetMapMode(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  return dc != nullptr ? dc->state.map_mode : 0;
}

DWORD SetWindowOrg(HDC hdc, INT x, INT y) { return Replace(hdc, &DcState::window_org, x, y); }
DWORD SetViewportOrg(HDC hdc, INT x, INT y) { return Replace(hdc, &DcState::viewport_org, x, y); }

// Extents count only in MM_ANISOTROPIC, and an extent of 0 would divide by nothing.
DWORD SetWindowExt(HDC hdc, INT x, INT y) {
  if (x == 0 || y == 0) return 0;
  return Replace(hdc, &DcState::window_ext, x, y);
}

DWORD SetViewportExt(HDC hdc, INT x, INT y) {
  if (x == 0 || y == 0) return 0;
  return Replace(hdc, &DcState::viewport_ext, x, y);
}
