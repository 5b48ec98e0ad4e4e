// The "combobox" class, as a drop-down list: a field that shows the chosen item and a list
// (a "ComboLBox" list box, owned by the dialog so that it can reach past it) that drops down
// below it, or above it where the screen ends. Every style is shown this way.
//
// A click on the combo box, Alt+Down, Alt+Up or F4 drops the list down. While it is down the
// combo box keeps the mouse: pressing or dragging over the list moves its highlight, and a
// release over an item, Return or F4 chooses it; Escape, a click elsewhere or the loss of the
// focus closes it and keeps the choice as it was. While it is closed the arrows, Home, End,
// Page Up, Page Down and letters choose the next item at once. A choice the user makes is
// reported with CBN_SELCHANGE; one by CB_SETCURSEL is not.
//
// The template gives the height of the combo box with its list down; the combo box itself
// takes the height of one line of its font, and the list the rest.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "user/controls/combobox_look.h"
#include "user/controls/control_support.h"

namespace platform::user::controls {
namespace {

struct ComboBox {
  HWND list = 0;
  INT full_height = 0;  // the template's: the combo box with its list down
  INT list_height = 0;  // the most the dropped list may take
  bool dropped = false;
  INT chosen_before = -1;  // while dropped: the choice that Escape keeps
  bool pressing = false;   // the mouse button went down on the combo box or its list
  bool button_pressed = false;
};

std::map<HWND, ComboBox>& ComboBoxes() {
  static std::map<HWND, ComboBox> boxes;
  return boxes;
}

ComboBox* ComboOf(HWND hwnd) {
  const auto found = ComboBoxes().find(hwnd);
  return found != ComboBoxes().end() ? &found->second : nullptr;
}

LRESULT ToList(const ComboBox& box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return box.list != 0 ? SendMessage(box.list, message, wParam, lParam) : CB_ERR;
}

INT Chosen(const ComboBox& box) {
  return box.dropped ? box.chosen_before : static_cast<INT>(ToList(box, LB_GETCURSEL));
}

INT FieldHeight(HWND hwnd) {
  const HDC hdc = GetDC(hwnd);
  if (const HFONT font = ControlFont(hwnd); font != 0) SelectObject(hdc, font);
  const INT height = LineHeight(hdc) + 6;
  ReleaseDC(hwnd, hdc);
  return height;
}

// The combo box takes the height of its field; what the template gave beyond it is the list's.
void FitHeight(HWND hwnd, ComboBox& box) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  POINT origin{rect.left, rect.top};
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(hwnd), &origin);
  const INT field = FieldHeight(hwnd);
  box.list_height = std::max<INT>(0, box.full_height - field);
  if (rect.bottom - rect.top != field) MoveWindow(hwnd, origin.x, origin.y, rect.right - rect.left, field, TRUE);
}

void SetButtonPressed(HWND hwnd, ComboBox& box, bool pressed) {
  if (box.button_pressed == pressed) return;
  box.button_pressed = pressed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

INT ItemHeight(const ComboBox& box) {
  const HDC hdc = GetDC(box.list);
  if (const auto font = static_cast<HFONT>(ToList(box, WM_GETFONT)); font != 0) SelectObject(hdc, font);
  const INT height = std::max<INT>(LineHeight(hdc), 1);
  ReleaseDC(box.list, hdc);
  return height;
}

// Below the combo box, as high as its items need up to the list's height (a scroll bar for
// the rest); above it where the screen has no room below.
void PlaceList(HWND hwnd, const ComboBox& box) {
  RECT combo{};
  GetWindowRect(hwnd, &combo);
  const INT count = std::max<INT>(1, static_cast<INT>(ToList(box, LB_GETCOUNT)));
  const INT needed = count * ItemHeight(box) + 2;
  const INT height = std::max<INT>(std::min(needed, box.list_height), ItemHeight(box) + 2);
  const auto style = static_cast<DWORD>(GetWindowLong(box.list, GWL_STYLE));
  SetWindowLong(box.list, GWL_STYLE, static_cast<LONG>(needed > height ? style | WS_VSCROLL : style & ~WS_VSCROLL));
  INT top = combo.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && combo.top - height >= 0) top = combo.top - height;
  MoveWindow(box.list, combo.left, top, combo.right - combo.left, height, TRUE);
}

void Open(HWND hwnd, ComboBox& box) {
  if (box.dropped || box.list == 0) return;
  NotifyParent(hwnd, CBN_DROPDOWN);
  ComboBox* still = ComboOf(hwnd);
  if (still == nullptr || still->dropped) return;
  still->chosen_before = static_cast<INT>(ToList(*still, LB_GETCURSEL));
  still->dropped = true;
  PlaceList(hwnd, *still);
  ShowWindow(still->list, SW_SHOWNA);
  SetCapture(hwnd);
}

// Closes the list; with `choose` its highlighted item becomes the choice, else the choice
// stays as it was when the list dropped down.
void Close(HWND hwnd, ComboBox& box, bool choose) {
  if (!box.dropped) return;
  box.dropped = false;
  box.pressing = false;
  SetButtonPressed(hwnd, box, false);
  if (GetCapture() == hwnd) ReleaseCapture();
  ShowWindow(box.list, SW_HIDE);
  const INT before = box.chosen_before;
  if (!choose) ToList(box, LB_SETCURSEL, static_cast<WPARAM>(before));
  const bool changed = static_cast<INT>(ToList(box, LB_GETCURSEL)) != before;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, CBN_CLOSEUP);
  if (changed && IsWindow(hwnd)) NotifyParent(hwnd, CBN_SELCHANGE);
}

POINT PointOf(LPARAM lParam) {
  return {static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

LPARAM PointParam(POINT point) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// `at` in the combo box's coordinates, in the list's when it lies on it.
bool OnList(HWND hwnd, const ComboBox& box, POINT& at) {
  POINT point = at;
  ClientToScreen(hwnd, &point);
  ScreenToClient(box.list, &point);
  const RECT client = ClientRectOf(box.list);
  if (!PtInRect(&client, point)) return false;
  at = point;
  return true;
}

bool OnItems(const ComboBox& box, POINT in_list) {
  const bool bar = (GetWindowLong(box.list, GWL_STYLE) & WS_VSCROLL) != 0;
  return !bar || in_list.x < ClientRectOf(box.list).right - kScrollBarWidth;
}

bool OnCombo(HWND hwnd, POINT at) {
  const RECT client = ClientRectOf(hwnd);
  return PtInRect(&client, at) != 0;
}

void OnButtonDown(HWND hwnd, ComboBox& box, POINT at) {
  if (!box.dropped) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    ComboBox* still = ComboOf(hwnd);
    if (still == nullptr || GetFocus() != hwnd) return;
    Open(hwnd, *still);
    still->pressing = true;
    return SetButtonPressed(hwnd, *still, true);
  }
  if (POINT in_list = at; OnList(hwnd, box, in_list)) {
    box.pressing = true;
    ToList(box, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(in_list));
    return;
  }
  Close(hwnd, box, false);
}

void OnMouseMove(HWND hwnd, ComboBox& box, POINT at) {
  if (!box.dropped || !box.pressing) return;
  SetButtonPressed(hwnd, box, OnCombo(hwnd, at));
  if (POINT in_list = at; OnList(hwnd, box, in_list) && OnItems(box, in_list))
    ToList(box, WM_MOUSEMOVE, MK_LBUTTON, PointParam(in_list));
}

void OnButtonUp(HWND hwnd, ComboBox& box, POINT at) {
  if (!box.dropped) return;
  const bool was_pressing = std::exchange(box.pressing, false);
  SetButtonPressed(hwnd, box, false);
  if (POINT in_list = at;
      was_pressing && OnList(hwnd, box, in_list) && OnItems(box, in_list) && ToList(box, LB_GETCOUNT) > 0)
    Close(hwnd, box, true);
}

// Up, Down and the rest move the list's highlight; while the list is closed that is the choice.
void MoveChoice(HWND hwnd, ComboBox& box, UINT message, WPARAM key) {
  const INT before = static_cast<INT>(ToList(box, LB_GETCURSEL));
  ToList(box, message, key);
  if (box.dropped || static_cast<INT>(ToList(box, LB_GETCURSEL)) == before) return;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

void OnKey(HWND hwnd, ComboBox& box, WPARAM key) {
  switch (key) {
    case VK_F4:
      if (box.dropped) return Close(hwnd, box, true);
      return Open(hwnd, box);
    case VK_RETURN: return Close(hwnd, box, true);
    case VK_ESCAPE: return Close(hwnd, box, false);
    case VK_LEFT: return MoveChoice(hwnd, box, WM_KEYDOWN, VK_UP);
    case VK_RIGHT: return MoveChoice(hwnd, box, WM_KEYDOWN, VK_DOWN);
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: return MoveChoice(hwnd, box, WM_KEYDOWN, key);
    default: return;
  }
}

// Alt+Down and Alt+Up open and close the list; other system keys are the window's.
bool OnSystemKey(HWND hwnd, ComboBox& box, WPARAM key) {
  if (key != VK_DOWN && key != VK_UP) return false;
  if (box.dropped)
    Close(hwnd, box, true);
  else
    Open(hwnd, box);
  return true;
}

UINT DialogCode(const ComboBox& box, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  const bool closing_key =
      msg != nullptr && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (box.dropped && closing_key ? DLGC_WANTMESSAGE : 0);
}

void Paint(HWND hwnd, const ComboBox& box) {
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(hwnd, &paint);
  ComboBoxLook look;
  look.background = PrepareControlDC(hwnd, hdc, CTLCOLOR_LISTBOX);
  const INT chosen = Chosen(box);
  if (chosen >= 0) {
    look.text.assign(static_cast<std::size_t>(ToList(box, LB_GETTEXTLEN, static_cast<WPARAM>(chosen))), '\0');
    ToList(box, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(look.text.data()));
  }
  look.focused = GetFocus() == hwnd;
  look.enabled = IsWindowEnabled(hwnd) != 0;
  look.button_pressed = box.button_pressed;
  DrawComboBox(hdc, ClientRectOf(hwnd), look);
  EndPaint(hwnd, &paint);
}

// The chosen item's text, as WM_GETTEXT gives it: at most `size` - 1 characters.
LRESULT CopyChosenText(const ComboBox& box, WPARAM size, LPARAM buffer) {
  const INT chosen = Chosen(box);
  if (chosen < 0) {
    if (size > 0 && buffer != 0) reinterpret_cast<char*>(buffer)[0] = '\0';
    return 0;
  }
  std::string text(static_cast<std::size_t>(ToList(box, LB_GETTEXTLEN, static_cast<WPARAM>(chosen))), '\0');
  ToList(box, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text.data()));
  if (buffer == 0) return static_cast<LRESULT>(text.size());
  if (size == 0) return 0;
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), length);
  reinterpret_cast<char*>(buffer)[length] = '\0';
  return static_cast<LRESULT>(length);
}

// An item added while the list is down shifts the choice that Escape keeps.
LRESULT AddItem(HWND hwnd, ComboBox& box, LPARAM text) {
  const LRESULT index = ToList(box, LB_ADDSTRING, 0, text);
  if (!box.dropped) return index;
  if (index >= 0 && index <= box.chosen_before) ++box.chosen_before;
  PlaceList(hwnd, box);
  return index;
}

LRESULT SetChoice(HWND hwnd, ComboBox& box, WPARAM index) {
  const LRESULT result = ToList(box, LB_SETCURSEL, index);
  if (box.dropped) box.chosen_before = static_cast<INT>(ToList(box, LB_GETCURSEL));
  InvalidateRect(hwnd, nullptr, FALSE);
  return result;
}

LRESULT OnComboMessage(HWND hwnd, ComboBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: return AddItem(hwnd, box, lParam);
    case CB_DIR:
      Close(hwnd, box, false);  // where the choice moves to among many new items is not worth following
      return ToList(box, LB_DIR, wParam, lParam);
    case CB_RESETCONTENT:
      ToList(box, LB_RESETCONTENT);
      box.chosen_before = -1;
      InvalidateRect(hwnd, nullptr, FALSE);
      if (box.dropped) PlaceList(hwnd, box);
      return 0;
    case CB_SETCURSEL: return SetChoice(hwnd, box, wParam);
    case CB_GETCURSEL: return Chosen(box);
    case CB_GETCOUNT: return ToList(box, LB_GETCOUNT);
    case CB_GETLBTEXT: return ToList(box, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(box, LB_GETTEXTLEN, wParam);
    case CB_GETDROPPEDSTATE: return box.dropped ? TRUE : FALSE;
    default:  // CB_SHOWDROPDOWN
      if (wParam != 0)
        Open(hwnd, box);
      else
        Close(hwnd, box, true);
      return TRUE;
  }
}

void CreateList(HWND hwnd, ComboBox& box) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  box.list = CreateWindow(kDropDownListClass, "", WS_POPUP | WS_BORDER | ((style & CBS_SORT) ? LBS_SORT : 0), 0, 0, 0,
                          0, hwnd, 0, static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
}

void DestroyList(const ComboBox& box) {
  char class_name[16] = {};
  if (box.list == 0 || !IsWindow(box.list)) return;
  GetClassName(box.list, class_name, sizeof class_name);
  if (lstrcmpi(class_name, kDropDownListClass) == 0) DestroyWindow(box.list);
}

LRESULT OnFocus(HWND hwnd, ComboBox& box, bool gained) {
  if (!gained) Close(hwnd, box, false);
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
  return 0;
}

LRESULT OnMouse(HWND hwnd, ComboBox& box, UINT message, LPARAM lParam) {
  const POINT at = PointOf(lParam);
  if (message == WM_LBUTTONDOWN) OnButtonDown(hwnd, box, at);
  if (message == WM_MOUSEMOVE) OnMouseMove(hwnd, box, at);
  if (message == WM_LBUTTONUP) OnButtonUp(hwnd, box, at);
  return 0;
}

LRESULT ComboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {  // the combo box draws its frame, and its list has the scroll bar
    SetWindowLong(hWnd, GWL_STYLE, GetWindowLong(hWnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER | WS_VSCROLL));
    return DefWindowProc(hWnd, message, wParam, lParam);
  }
  if (message == WM_CREATE) {
    ComboBox& box = ComboBoxes()[hWnd] = ComboBox{};
    box.full_height = ClientRectOf(hWnd).bottom;
    CreateList(hWnd, box);
    if (box.list == 0) return -1;
    FitHeight(hWnd, box);
    return 0;
  }
  ComboBox* box = ComboOf(hWnd);
  if (box == nullptr) return DefWindowProc(hWnd, message, wParam, lParam);
  if (LRESULT result = 0; HandleFontMessage(hWnd, message, wParam, lParam, result)) {
    if (message == WM_SETFONT) {
      ToList(*box, WM_SETFONT, wParam, 0);
      FitHeight(hWnd, *box);
    }
    return result;
  }
  switch (message) {
    case WM_DESTROY: DestroyList(*box); return 0;
    case WM_NCDESTROY: ComboBoxes().erase(hWnd); return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_PAINT: Paint(hWnd, *box); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DialogCode(*box, lParam);
    case WM_SETFOCUS: return OnFocus(hWnd, *box, true);
    case WM_KILLFOCUS: return OnFocus(hWnd, *box, false);
    case WM_ENABLE:
      if (wParam == 0) Close(hWnd, *box, false);
      [[fallthrough]];
    case WM_SIZE: InvalidateRect(hWnd, nullptr, FALSE); return 0;
    case WM_GETTEXT: return CopyChosenText(*box, wParam, lParam);
    case WM_GETTEXTLENGTH: return CopyChosenText(*box, 0, 0);
    case WM_KEYDOWN: OnKey(hWnd, *box, wParam); return 0;
    case WM_SYSKEYDOWN:
      if (OnSystemKey(hWnd, *box, wParam)) return 0;
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CHAR:
      if (wParam > 0x20) MoveChoice(hWnd, *box, WM_CHAR, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return OnMouse(hWnd, *box, message, lParam);
    case CB_ADDSTRING:
    case CB_DIR:
    case CB_RESETCONTENT:
    case CB_SETCURSEL:
    case CB_GETCURSEL:
    case CB_GETCOUNT:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETDROPPEDSTATE:
    case CB_SHOWDROPDOWN: return OnComboMessage(hWnd, *box, message, wParam, lParam);
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterComboBoxClass() {
  WNDCLASS window_class{};
  window_class.lpfnWndProc = ComboBoxProc;
  window_class.cbWndExtra = kControlExtraBytes;
  window_class.hCursor = LoadCursor(0, IDC_ARROW);
  window_class.lpszClassName = "combobox";
  RegisterClass(&window_class);
}

}  // namespace platform::user::controls
