// The helpers every standard control uses.
#include "user/controls/control_support.h"

#include <vector>

namespace platform::user::controls {

HFONT ControlFont(HWND hwnd) { return GetWindowWord(hwnd, 0); }

bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_GETFONT) {
    result = ControlFont(hwnd);
    return true;
  }
  if (message != WM_SETFONT) return false;
  SetWindowWord(hwnd, 0, wParam);
  if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(hwnd, nullptr, TRUE);
  result = 0;
  return true;
}

HBRUSH PrepareControlDC(HWND hwnd, HDC hdc, WORD kind) {
  if (const HFONT font = ControlFont(hwnd); font != 0) SelectObject(hdc, font);
  const HWND parent = GetParent(hwnd);
  const auto brush = static_cast<HBRUSH>(
      SendMessage(parent != 0 ? parent : hwnd, WM_CTLCOLOR, hdc, static_cast<LPARAM>(MAKELONG(hwnd, kind))));
  return brush != 0 ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void NotifyParent(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (parent == 0) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(hwnd, GWW_ID)),
              static_cast<LPARAM>(MAKELONG(hwnd, code)));
}

COLORREF ShadeColor(Shade shade) {
  switch (shade) {
    case Shade::face: return RGB(192, 192, 192);
    case Shade::shadow: return RGB(128, 128, 128);
    case Shade::highlight: return RGB(255, 255, 255);
    case Shade::text: return RGB(0, 0, 0);
    case Shade::gray_text: return RGB(128, 128, 128);
    case Shade::window: return RGB(255, 255, 255);
    case Shade::window_text: return RGB(0, 0, 0);
    case Shade::selection: return RGB(0, 0, 128);
    case Shade::selection_text: return RGB(255, 255, 255);
  }
  return RGB(0, 0, 0);
}

void FillShade(HDC hdc, const RECT& rect, Shade shade) {
  const HBRUSH brush = CreateSolidBrush(ShadeColor(shade));
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

void FrameShade(HDC hdc, const RECT& rect, Shade shade) {
  const auto edge = [&](INT left, INT top, INT right, INT bottom) {
    const RECT line{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                    static_cast<int16_t>(bottom)};
    FillShade(hdc, line, shade);
  };
  edge(rect.left, rect.top, rect.right, rect.top + 1);
  edge(rect.left, rect.bottom - 1, rect.right, rect.bottom);
  edge(rect.left, rect.top, rect.left + 1, rect.bottom);
  edge(rect.right - 1, rect.top, rect.right, rect.bottom);
}

std::string WindowTextOf(HWND hwnd) {
  std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1u, '\0');
  GetWindowText(hwnd, buffer.data(), static_cast<INT>(buffer.size()));
  return buffer.data();
}

RECT ClientRectOf(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return rect;
}

INT LineHeight(HDC hdc) {
  TEXTMETRIC metrics{};
  GetTextMetrics(hdc, &metrics);
  return metrics.tmHeight;
}

}  // namespace platform::user::controls
