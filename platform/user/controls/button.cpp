// The "button" class: push buttons (the default one with a thick border), check boxes, radio
// buttons and group boxes, each with its automatic kind where it has one.
//
// A click is a press and a release inside the button: the left mouse button (the button keeps
// the mouse while it is down and looks pressed only while the mouse is over it) or Space.
// A click checks an automatic check box or radio button and sends BN_CLICKED to the parent.
#include "user/controls/button_look.h"
#include "user/controls/control_support.h"

namespace platform::user::controls {
namespace {

constexpr INT kStateOffset = kControlExtraBytes;  // the check, BST_PUSHED, BST_FOCUS, tracking
constexpr INT kButtonExtraBytes = kControlExtraBytes + 2;
constexpr UINT kCheckMask = 0x0003;
constexpr UINT kTracking = 0x0100;  // a press by the mouse or Space is under way

UINT StateOf(HWND hwnd) { return GetWindowWord(hwnd, kStateOffset); }

void SetState(HWND hwnd, UINT state) {
  if (state == StateOf(hwnd)) return;
  SetWindowWord(hwnd, kStateOffset, static_cast<WORD>(state));
  InvalidateRect(hwnd, nullptr, FALSE);
}

void SetBits(HWND hwnd, UINT bits, bool on) { SetState(hwnd, on ? StateOf(hwnd) | bits : StateOf(hwnd) & ~bits); }

// The other automatic radio buttons of the button's group lose their check.
void UncheckGroupOf(HWND hwnd) {
  const HWND parent = GetParent(hwnd);
  if (parent == 0) return;
  for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other != 0 && other != hwnd;
       other = GetNextDlgGroupItem(parent, other, FALSE)) {
    if (ButtonKind(static_cast<DWORD>(GetWindowLong(other, GWL_STYLE))) == BS_AUTORADIOBUTTON)
      SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND hwnd) {
  const DWORD kind = ButtonKind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
  if (kind == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, (StateOf(hwnd) & kCheckMask) ? 0 : 1, 0);
  if (kind == BS_AUTO3STATE) SendMessage(hwnd, BM_SETCHECK, ((StateOf(hwnd) & kCheckMask) + 1) % 3, 0);
  if (kind == BS_AUTORADIOBUTTON) {
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    UncheckGroupOf(hwnd);
  }
  NotifyParent(hwnd, BN_CLICKED);
}

bool MouseInside(HWND hwnd, LPARAM lParam) {
  const RECT client = ClientRectOf(hwnd);
  const POINT at{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  return PtInRect(&client, at) != 0;
}

// The end of a press: a click if it ends pressed, which the mouse decides by where it is.
void EndPress(HWND hwnd) {
  const bool pressed = (StateOf(hwnd) & BST_PUSHED) != 0;
  SetBits(hwnd, kTracking | BST_PUSHED, false);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (pressed) Click(hwnd);
}

UINT DialogCode(DWORD kind) {
  switch (kind) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(hwnd, &paint);
  const HBRUSH brush = PrepareControlDC(hwnd, hdc, CTLCOLOR_BTN);
  ButtonLook look;
  look.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  look.state = StateOf(hwnd) & (kCheckMask | BST_PUSHED | BST_FOCUS);
  look.enabled = IsWindowEnabled(hwnd) != 0;
  look.text = WindowTextOf(hwnd);
  look.background = brush;
  DrawButton(hdc, ClientRectOf(hwnd), look);
  EndPaint(hwnd, &paint);
}

LRESULT OnMouse(HWND hwnd, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      SetCapture(hwnd);
      SetBits(hwnd, kTracking | BST_PUSHED, true);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd && (StateOf(hwnd) & kTracking)) SetBits(hwnd, BST_PUSHED, MouseInside(hwnd, lParam));
      return 0;
    default:  // WM_LBUTTONUP
      if (GetCapture() != hwnd) return 0;
      SetBits(hwnd, BST_PUSHED, MouseInside(hwnd, lParam));
      EndPress(hwnd);
      return 0;
  }
}

LRESULT OnButtonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  switch (message) {
    case BM_GETCHECK: return StateOf(hwnd) & kCheckMask;
    case BM_SETCHECK:
      if (ButtonKind(style) != BS_GROUPBOX && ButtonKind(style) != BS_PUSHBUTTON &&
          ButtonKind(style) != BS_DEFPUSHBUTTON)
        SetState(hwnd, (StateOf(hwnd) & ~kCheckMask) | (wParam & kCheckMask));
      return 0;
    case BM_GETSTATE: return StateOf(hwnd) & (kCheckMask | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE: SetBits(hwnd, BST_PUSHED, wParam != 0); return 0;
    case BM_SETSTYLE:
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~kButtonKindMask) | (wParam & kButtonKindMask)));
      if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:  // BM_CLICK
      SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
      SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
  }
}

LRESULT ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontMessage(hWnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: Paint(hWnd); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_NCHITTEST:
      if (ButtonKind(static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE))) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(ButtonKind(static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE))));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return OnMouse(hWnd, message, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !(StateOf(hWnd) & kTracking)) SetBits(hWnd, kTracking | BST_PUSHED, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && (StateOf(hWnd) & kTracking) && GetCapture() != hWnd) EndPress(hWnd);
      return 0;
    case WM_SETFOCUS: SetBits(hWnd, BST_FOCUS, true); return 0;
    case WM_KILLFOCUS:
      if (GetCapture() == hWnd) ReleaseCapture();
      SetBits(hWnd, BST_FOCUS | BST_PUSHED | kTracking, false);
      return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(hWnd, message, wParam, lParam);
      InvalidateRect(hWnd, nullptr, FALSE);
      return result;
    }
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK: return OnButtonMessage(hWnd, message, wParam, lParam);
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterButtonClass() {
  WNDCLASS window_class{};
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = ButtonProc;
  window_class.cbWndExtra = kButtonExtraBytes;
  window_class.hCursor = LoadCursor(0, IDC_ARROW);
  window_class.lpszClassName = "button";
  RegisterClass(&window_class);
}

}  // namespace platform::user::controls
