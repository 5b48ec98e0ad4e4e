// GetSysColor: the colours of the Windows 3.1 default scheme, the one source of the colours
// that frames, menus and controls are drawn in.
#include "user/system_colors.h"

#include <array>

#include "win16/gdi.h"
#include "win16/user.h"

namespace {

constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> kDefaultScheme{
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND: the desktop
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 232),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

}  // namespace

DWORD GetSysColor(INT index) {
  return index >= 0 && index < static_cast<INT>(kDefaultScheme.size()) ? kDefaultScheme[static_cast<std::size_t>(index)]
                                                                       : 0;
}

namespace platform::user {

void FillSysColor(HDC hdc, const RECT& rect, INT color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const HBRUSH brush = CreateSolidBrush(GetSysColor(color));
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

void FrameSysColor(HDC hdc, const RECT& rect, INT color) {
  const auto edge = [&](INT left, INT top, INT right, INT bottom) {
    FillSysColor(hdc,
                 {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                  static_cast<int16_t>(bottom)},
                 color);
  };
  edge(rect.left, rect.top, rect.right, rect.top + 1);
  edge(rect.left, rect.bottom - 1, rect.right, rect.bottom);
  edge(rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1);
  edge(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1);
}

}  // namespace platform::user
