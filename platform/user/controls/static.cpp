// The "static" class: text aligned left (broken into lines), centred or right in its
// rectangle, "&" underlining the next letter unless SS_NOPREFIX; or an icon (SS_ICON), whose
// window takes the icon's size. The parent's WM_CTLCOLOR (CTLCOLOR_STATIC) gives the colours.
#include <cstdlib>

#include "user/controls/control_support.h"

namespace platform::user::controls {
namespace {

constexpr INT kIconOffset = kControlExtraBytes;  // the icon's handle, after the font
constexpr INT kStaticExtraBytes = kControlExtraBytes + 2;
constexpr DWORD kKindMask = 0x0F;

DWORD StaticKind(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kKindMask; }

UINT TextFormat(DWORD style) {
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  if ((style & kKindMask) == SS_CENTER) format |= DT_CENTER;
  if ((style & kKindMask) == SS_RIGHT) format |= DT_RIGHT;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

// An icon named by the window's text: "#123" for a number, else the resource's name.
HICON IconOfText(HWND hwnd, const std::string& text) {
  const auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
  if (text.size() > 1 && text[0] == '#')
    return LoadIcon(instance, MAKEINTRESOURCE(std::strtoul(text.c_str() + 1, nullptr, 10)));
  return text.empty() ? 0 : LoadIcon(instance, text.c_str());
}

void SetIcon(HWND hwnd, HICON icon) {
  SetWindowWord(hwnd, kIconOffset, icon);
  if (icon != 0) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    POINT origin{rect.left, rect.top};
    ScreenToClient(GetParent(hwnd), &origin);
    MoveWindow(hwnd, origin.x, origin.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), TRUE);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(hwnd, &paint);
  const HBRUSH brush = PrepareControlDC(hwnd, hdc, CTLCOLOR_STATIC);
  RECT client = ClientRectOf(hwnd);
  FillRect(hdc, &client, brush);
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if ((style & kKindMask) == SS_ICON) {
    if (const HICON icon = GetWindowWord(hwnd, kIconOffset); icon != 0) DrawIcon(hdc, 0, 0, icon);
  } else if ((style & kKindMask) <= SS_RIGHT) {
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const std::string text = WindowTextOf(hwnd);
    DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &client, TextFormat(style));
  }
  EndPaint(hwnd, &paint);
}

LRESULT StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontMessage(hWnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      if (StaticKind(hWnd) == SS_ICON) SetIcon(hWnd, IconOfText(hWnd, WindowTextOf(hWnd)));
      return 0;
    case WM_PAINT: Paint(hWnd); return 0;
    case WM_ERASEBKGND: return TRUE;  // the painting fills the background with the parent's brush
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case STM_SETICON: {
      const HICON previous = GetWindowWord(hWnd, kIconOffset);
      if (StaticKind(hWnd) == SS_ICON) SetIcon(hWnd, wParam);
      return previous;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
      const LRESULT result = DefWindowProc(hWnd, message, wParam, lParam);
      InvalidateRect(hWnd, nullptr, TRUE);
      return result;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterStaticClass() {
  WNDCLASS window_class{};
  window_class.lpfnWndProc = StaticProc;
  window_class.cbWndExtra = kStaticExtraBytes;
  window_class.hCursor = LoadCursor(0, IDC_ARROW);
  window_class.lpszClassName = "static";
  RegisterClass(&window_class);
}

}  // namespace platform::user::controls
