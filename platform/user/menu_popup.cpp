// The system menu as a popup window of its own class, and the modal loop that tracks it:
// the mouse highlights and chooses, Up and Down move, Return chooses, a mnemonic letter
// chooses its item, Escape or a click elsewhere closes the menu, and a second click on the
// box soon after the first closes the window, unless Close is greyed. Greyed and disabled items
// are never chosen. Every other message is dispatched, so other windows keep running.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/text_encoding.h"
#include "user/frame.h"
#include "user/menus.h"
#include "user/system_colors.h"
#include "user/window_tree.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

constexpr char kPopupClass[] = "#32768";
constexpr int kMargin = 12;     // left and right of the texts
constexpr int kColumnGap = 16;  // between an item's text and its key
constexpr int kSeparatorHeight = 8;
constexpr int kItemPadding = 4;  // above and below an item's text

struct Tracking {
  HWND owner = 0;
  HMENU menu = 0;
  int highlight = -1;
  bool done = false;
  UINT chosen = 0;
  POINT cursor{};                          // where the mouse was last seen
  std::optional<DWORD> opened_by_click{};  // the time of the click on the box that opened the menu
  bool close = false;                      // the box was clicked twice
};

Tracking* g_tracking = nullptr;  // the menu being tracked; one at a time

int ItemHeight(HDC hdc, const MenuItem& item) {
  if (item.flags & MF_SEPARATOR) return kSeparatorHeight;
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  return tm.tmHeight + kItemPadding;
}

bool Choosable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// The item's rectangle in the popup's client area.
RECT ItemRect(HDC hdc, const Menu& menu, int index, int width) {
  int top = 0;
  for (int i = 0; i < index; ++i) top += ItemHeight(hdc, menu.items[static_cast<std::size_t>(i)]);
  return {0, static_cast<int16_t>(top), static_cast<int16_t>(width),
          static_cast<int16_t>(top + ItemHeight(hdc, menu.items[static_cast<std::size_t>(index)]))};
}

HDC MeasuringDC() {
  const HDC hdc = CreateCompatibleDC(0);
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  return hdc;
}

SIZE MenuSize(const Menu& menu) {
  const HDC hdc = MeasuringDC();
  int text = 0, keys = 0, height = 0;
  for (const MenuItem& item : menu.items) {
    height += ItemHeight(hdc, item);
    const std::size_t tab = item.text.find('\t');
    RECT measure{0, 0, 0, 0};
    const std::string label = item.text.substr(0, tab);
    DrawText(hdc, label.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
    text = std::max<int>(text, measure.right);
    if (tab != std::string::npos) {
      const std::string key = item.text.substr(tab + 1);
      keys = std::max<int>(keys, LOWORD(GetTextExtent(hdc, key.c_str(), static_cast<INT>(key.size()))));
    }
  }
  DeleteDC(hdc);
  return {static_cast<INT>(kMargin + text + (keys > 0 ? kColumnGap + keys : 0) + kMargin), static_cast<INT>(height)};
}

void PaintItem(HDC hdc, const MenuItem& item, RECT rect, bool highlighted) {
  if (item.flags & MF_SEPARATOR) {
    const int middle = (rect.top + rect.bottom) / 2;
    FillSysColor(hdc, {rect.left, static_cast<int16_t>(middle), rect.right, static_cast<int16_t>(middle + 1)},
                 COLOR_MENUTEXT);
    return;
  }
  FillSysColor(hdc, rect, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
  const bool grey = (item.flags & MF_GRAYED) != 0;
  SetTextColor(hdc, GetSysColor(grey ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  SetBkMode(hdc, TRANSPARENT);
  const std::size_t tab = item.text.find('\t');
  RECT text{static_cast<int16_t>(rect.left + kMargin), rect.top, static_cast<int16_t>(rect.right - kMargin),
            rect.bottom};
  const std::string label = item.text.substr(0, tab);
  DrawText(hdc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (tab != std::string::npos) {
    const std::string key = item.text.substr(tab + 1);
    DrawText(hdc, key.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
}

void PaintPopup(HWND popup) {
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(popup, &paint);
  const Menu* menu = g_tracking != nullptr ? FindMenu(g_tracking->menu) : nullptr;
  if (menu != nullptr) {
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT client;
    GetClientRect(popup, &client);
    for (std::size_t i = 0; i < menu->items.size(); ++i)
      PaintItem(hdc, menu->items[i], ItemRect(hdc, *menu, static_cast<int>(i), client.right),
                static_cast<int>(i) == g_tracking->highlight);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  }
  EndPaint(popup, &paint);
}

LRESULT PopupProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintPopup(hwnd); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void RegisterPopupClass() {
  if (FindWindowClass(kPopupClass, 0) != 0) return;
  WNDCLASS popup_class{CS_SAVEBITS,
                       PopupProcedure,
                       0,
                       0,
                       0,
                       0,
                       LoadCursor(0, IDC_ARROW),
                       static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                       nullptr,
                       kPopupClass};
  RegisterClass(&popup_class);
}

// The item under a point of the popup's client area, or -1.
int ItemAt(HWND popup, const Menu& menu, POINT point) {
  RECT client;
  GetClientRect(popup, &client);
  if (!PtInRect(&client, point)) return -1;
  const HDC hdc = MeasuringDC();
  int found = -1;
  for (std::size_t i = 0; i < menu.items.size() && found < 0; ++i) {
    const RECT rect = ItemRect(hdc, menu, static_cast<int>(i), client.right);
    if (PtInRect(&rect, point)) found = static_cast<int>(i);
  }
  DeleteDC(hdc);
  return found;
}

void Highlight(HWND popup, int index) {
  if (g_tracking->highlight == index) return;
  g_tracking->highlight = index;
  InvalidateRect(popup, nullptr, TRUE);
  UpdateWindow(popup);
}

void Choose(const Menu& menu, int index) {
  if (index < 0 || !Choosable(menu.items[static_cast<std::size_t>(index)])) return;
  g_tracking->chosen = menu.items[static_cast<std::size_t>(index)].id;
  g_tracking->done = true;
}

// Up and Down step over separators, round the ends.
void Step(HWND popup, const Menu& menu, int direction) {
  const int count = static_cast<int>(menu.items.size());
  int index = g_tracking->highlight;
  for (int tries = 0; tries < count; ++tries) {
    index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
    if (!(menu.items[static_cast<std::size_t>(index)].flags & MF_SEPARATOR)) break;
  }
  Highlight(popup, index);
}

void ChooseByMnemonic(const Menu& menu, char letter) {
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const std::string& text = menu.items[i].text;
    const std::size_t amp = text.find('&');
    if (amp + 1 < text.size() && FoldCase(text[amp + 1]) == FoldCase(letter)) {
      Choose(menu, static_cast<int>(i));
      return;
    }
  }
}

bool IsSecondClickOnBox(const MSG& msg) {
  const Window* owner = FindWindow(g_tracking->owner);
  return owner != nullptr && g_tracking->opened_by_click &&
         msg.time - *g_tracking->opened_by_click <= GetDoubleClickTime() && HitTestFrame(*owner, msg.pt) == HTSYSMENU;
}

// One message of the loop; keys and characters are the menu's wherever they were sent.
void HandleMessage(HWND popup, const Menu& menu, const MSG& msg, bool& button_went_down) {
  POINT at = msg.pt;
  ScreenToClient(popup, &at);
  switch (msg.message) {
    case WM_MOUSEMOVE:
      // Only the mouse's own moves, not the report that a window appeared under it, take
      // the highlight from where the keyboard put it.
      if (msg.pt.x == g_tracking->cursor.x && msg.pt.y == g_tracking->cursor.y) return;
      g_tracking->cursor = msg.pt;
      if (ItemAt(popup, menu, at) >= 0 || g_tracking->highlight >= 0) Highlight(popup, ItemAt(popup, menu, at));
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      button_went_down = true;
      if (ItemAt(popup, menu, at) >= 0) return;
      g_tracking->done = true;  // a click elsewhere closes the menu; a second one on the box, the window
      g_tracking->close = msg.message == WM_LBUTTONDOWN && IsSecondClickOnBox(msg);
      return;
    case WM_LBUTTONUP:
      // The release of the click that opened the menu leaves it open.
      if (ItemAt(popup, menu, at) >= 0)
        Choose(menu, ItemAt(popup, menu, at));
      else if (button_went_down)
        g_tracking->done = true;
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU) g_tracking->done = true;
      if (msg.wParam == VK_UP) Step(popup, menu, -1);
      if (msg.wParam == VK_DOWN) Step(popup, menu, 1);
      if (msg.wParam == VK_RETURN) Choose(menu, g_tracking->highlight);
      TranslateMessage(&msg);
      return;
    case WM_CHAR:
    case WM_SYSCHAR: ChooseByMnemonic(menu, static_cast<char>(msg.wParam)); return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK: return;
    default: DispatchMessage(&msg);
  }
}

void RunMenuLoop(HWND popup) {
  SetCapture(popup);
  bool button_went_down = false;
  MSG msg;
  while (!g_tracking->done) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<INT>(msg.wParam));  // for the loop outside
      break;
    }
    // A procedure may change menus meanwhile: the items are looked up anew for each message.
    const Menu* menu = FindMenu(g_tracking->menu);
    if (menu == nullptr || FindWindow(g_tracking->owner) == nullptr) break;
    if (GetActiveWindow() != TopLevelOf(g_tracking->owner)) break;
    HandleMessage(popup, *menu, msg, button_went_down);
  }
  if (GetCapture() == popup) ReleaseCapture();
}

}  // namespace

void TrackSystemMenu(HWND hwnd, bool by_keyboard) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || g_tracking != nullptr || !(window->style & WS_SYSMENU)) return;
  Tracking tracking{hwnd, GetSystemMenu(hwnd, FALSE)};
  if (!by_keyboard) tracking.opened_by_click = static_cast<DWORD>(GetMessageTime());
  GetCursorPos(&tracking.cursor);
  SendMessage(hwnd, WM_INITMENU, tracking.menu, 0);
  const Menu* menu = FindMenu(tracking.menu);
  if (menu == nullptr || menu->items.empty()) return;
  RegisterPopupClass();
  const SIZE size = MenuSize(*menu);
  const ScreenRect rect = UnclippedScreenRectOf(*FindWindow(hwnd));
  const FrameLayout frame =
      LayoutFrame(window->style, window->ex_style, rect.right - rect.left, rect.bottom - rect.top);
  const int width = size.cx + 2, height = size.cy + 2;  // and the border
  const int x = std::clamp(rect.left + frame.menu_box.left, 0, std::max(0, ScreenWidth() - width));
  const int y = std::clamp(rect.top + frame.menu_box.bottom + 1, 0, std::max(0, ScreenHeight() - height));
  g_tracking = &tracking;
  const HWND popup =
      CreateWindowEx(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP | WS_BORDER, static_cast<INT>(x), static_cast<INT>(y),
                     static_cast<INT>(width), static_cast<INT>(height), hwnd, 0, 0, nullptr);
  if (popup != 0) {
    if (by_keyboard) Step(popup, *menu, 1);
    ShowWindow(popup, SW_SHOWNA);
    UpdateWindow(popup);
    RunMenuLoop(popup);
    DestroyWindow(popup);
  }
  g_tracking = nullptr;
  if (tracking.close && SystemCommandEnabled(hwnd, SC_CLOSE)) tracking.chosen = SC_CLOSE;
  if (tracking.chosen != 0 && FindWindow(hwnd) != nullptr) PostMessage(hwnd, WM_SYSCOMMAND, tracking.chosen, 0);
}

}  // namespace platform::user
