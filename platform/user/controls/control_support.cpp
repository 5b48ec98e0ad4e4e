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
  // The low word of lParam is the redraw flag; the new font is stored either way.
  if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(hwnd, nullptr, TRUE);
  result = 0;
  return true;
}

HBRUSH PrepareControlDC(HWND hwnd, HDC hdc, WORD kind) {
  // A font word of 0 leaves the DC its own font. The selection comes before WM_CTLCOLOR, so the
  // parent receives a DC that is already set up and may still change it.
  if (const HFONT font = ControlFont(hwnd); font != 0) SelectObject(hdc, font);
  const HWND parent = GetParent(hwnd);
  // A control without a parent sends the message to itself, so its own window procedure supplies
  // the brush.
  const auto brush = static_cast<HBRUSH>(
      SendMessage(parent != 0 ? parent : hwnd, WM_CTLCOLOR, hdc, static_cast<LPARAM>(MAKELONG(hwnd, kind))));
  // A handler that returns 0 still gets a usable background, the stock white brush.
  return brush != 0 ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void NotifyParent(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (parent == 0) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(hwnd, GWW_ID)),
              static_cast<LPARAM>(MAKELONG(hwnd, code)));
}

std::string WindowTextOf(HWND hwnd) {
  // One byte more than the length holds the terminating NUL; an empty title still gives a buffer
  // of one.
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
