// DefWindowProc: what a window does with the messages its procedure leaves.
#include <algorithm>
#include <cstring>

#include "user/focus_activation.h"
#include "user/frame.h"
#include "user/input.h"
#include "user/nonclient.h"
#include "user/window_position.h"
#include "user/window_tree.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

LRESULT EraseBackground(HWND hwnd, HDC hdc) {
  const HBRUSH brush = ClassOf(*FindWindow(hwnd)).background;
  if (brush == 0) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

LRESULT ChooseCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const Window* window = FindWindow(hwnd);
  if (!IsTopLevel(*window) && SendMessage(window->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  if (static_cast<HWND>(wParam) != hwnd) return FALSE;  // asked for a child: the child's own cursor
  const auto hit = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  if (hit > HTCLIENT) SetCursor(LoadCursor(0, IDC_ARROW));  // over a frame and its caption
  if (hit != HTCLIENT) return FALSE;
  const HCURSOR cursor = ClassOf(*window).cursor;
  if (cursor == 0) return FALSE;  // the window sets its cursor itself, or hides it
  SetCursor(cursor);
  return TRUE;
}

// The colours of a control that its parent leaves alone: the window text on the window colour;
// scroll bars grey. The stock brushes are the scheme's colours, and a control need not free them.
LRESULT DefaultControlColors(HDC hdc, WORD kind) {
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  return GetStockObject(kind == CTLCOLOR_SCROLLBAR ? LTGRAY_BRUSH : WHITE_BRUSH);
}

LRESULT CopyText(const Window& window, WPARAM size, LPSTR buffer) {
  if (buffer == nullptr || size == 0) return 0;
  const std::size_t length = std::min<std::size_t>(window.text.size(), size - 1u);
  std::memcpy(buffer, window.text.data(), length);
  buffer[length] = '\0';
  return static_cast<LRESULT>(length);
}

// The keys that Windows 3.1 gave to the window manager: Alt+F4 closes, Alt+Esc and
// Alt+Shift+Esc go to the next and previous window, Ctrl+Esc opens the task list.
void SendSystemCommandOfKey(HWND hwnd, UINT message, WPARAM key) {
  WPARAM command = 0;
  if (message == WM_SYSKEYDOWN && IsKeyDown(VK_MENU)) {
    if (key == VK_F4) command = SC_CLOSE;
    if (key == VK_ESCAPE) command = IsKeyDown(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW;
  } else if (message == WM_KEYDOWN && key == VK_ESCAPE && IsKeyDown(VK_CONTROL)) {
    command = SC_TASKLIST;
  }
  if (command != 0) SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, command, 0);
}

// Alt+Esc sends the active window to the back; Alt+Shift+Esc brings up the one at the back.
void SwitchWindow(HWND hwnd, bool next) {
  std::vector<HWND> candidates;
  for (HWND top : TopLevelWindows())
    if (IsShown(top) && !(FindWindow(top)->style & WS_DISABLED)) candidates.push_back(top);
  if (candidates.size() < 2) return;
  if (next) {
    LowerWindow(TopLevelOf(hwnd));
    Activate(candidates[candidates[0] == TopLevelOf(hwnd) ? 1 : 0], WA_ACTIVE, false);
  } else {
    Activate(candidates.back(), WA_ACTIVE, false);
  }
}

LRESULT SystemCommand(HWND hwnd, WPARAM command) {
  if (DefaultFrameCommand(hwnd, command)) return 0;
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: SwitchWindow(hwnd, (command & 0xFFF0) == SC_NEXTWINDOW); break;
    default: break;  // there is no task list, no screen saver of the system and no minimising here
  }
  return 0;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindow(hWnd);
  if (window == nullptr) return 0;
  if (LRESULT result = 0; DefaultNonClient(hWnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
        window->text = create->lpszName;
        NoteChange(*window);
      }
      return TRUE;
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hWnd, &paint);
      EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(hWnd, static_cast<HDC>(wParam));
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE && HIWORD(static_cast<DWORD>(lParam)) == 0) SetFocus(hWnd);
      return 0;
    case WM_SETCURSOR: return ChooseCursor(hWnd, wParam, lParam);
    case WM_SETTEXT:
      window->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
      NoteChange(*window);
      if (HasFrame(*window) && IsShown(hWnd)) PaintFrame(hWnd);  // the caption shows the text
      return TRUE;
    case WM_GETTEXT: return CopyText(*window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_CTLCOLOR: return DefaultControlColors(static_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: SendSystemCommandOfKey(hWnd, message, wParam); return 0;
    case WM_SYSCOMMAND: return SystemCommand(hWnd, wParam);
    default: return 0;
  }
}
