// The colours and modes a DC draws with.
#include <utility>

#include "gdi/device_context.h"

using namespace platform::gdi;

namespace {

// Each setter stores one field of the DC's state and gives back the value it replaced, and each
// getter reads one. Both go through a template that looks the DC up by handle and answers a
// failure value when there is none. The fields sit in DcState, so SaveDC and RestoreDC carry them
// along.
constexpr COLORREF kInvalidColor = 0xFFFFFFFFu;

template <typename Value>
Value Swap(HDC hdc, Value DcState::*member, Value value, Value failure) {
  DeviceContext* dc = FindDC(hdc);
  return dc != nullptr ? std::exchange(dc->state.*member, value) : failure;
}

template <typename Value>
Value Read(HDC hdc, Value DcState::*member, Value failure) {
  const DeviceContext* dc = FindDC(hdc);
  return dc != nullptr ? dc->state.*member : failure;
}

}  // namespace

// The mask clears the top byte, so 0x010000FF is stored as 0x000000FF and a colour set here can
// never equal kInvalidColor.
COLORREF SetBkColor(HDC hdc, COLORREF color) { return Swap(hdc, &DcState::bk_color, color & 0xFFFFFFu, kInvalidColor); }
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &DcState::bk_color, kInvalidColor); }
COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return Swap(hdc, &DcState::text_color, color & 0xFFFFFFu, kInvalidColor);
}
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &DcState::text_color, kInvalidColor); }

INT SetBkMode(HDC hdc, INT mode) {
  // A refused mode leaves the state untouched.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Swap<INT>(hdc, &DcState::bk_mode, mode, 0);
}

INT GetBkMode(HDC hdc) { return Read<INT>(hdc, &DcState::bk_mode, 0); }

INT SetPolyFillMode(HDC hdc, INT mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Swap<INT>(hdc, &DcState::poly_fill_mode, mode, 0);
}

INT GetPolyFillMode(HDC hdc) { return Read<INT>(hdc, &DcState::poly_fill_mode, 0); }

INT SetStretchBltMode(HDC hdc, INT mode) {
  if (mode != BLACKONWHITE && mode != WHITEONBLACK && mode != COLORONCOLOR) return 0;
  return Swap<INT>(hdc, &DcState::stretch_mode, mode, 0);
}

INT GetStretchBltMode(HDC hdc) { return Read<INT>(hdc, &DcState::stretch_mode, 0); }
