// The "listbox" class: one selection in a list of texts, sorted with LBS_SORT, with a drawn
// vertical scroll bar for WS_VSCROLL (its arrows scroll a line, its track a page). The mouse
// selects, and a double click is reported with LBS_NOTIFY; Up, Down, Page Up, Page Down, Home
// and End move the selection, and a letter selects the next item that starts with it.
// A WS_BORDER list box draws its border itself, inside its client area.
//
// The same procedure serves "ComboLBox", the list a combo box drops down: it never takes the
// focus or the mouse, and moves its selection while the combo box hands it a drag; the combo
// box decides what a click means.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/text_encoding.h"
#include "user/controls/control_support.h"
#include "user/controls/directory_listing.h"
#include "user/controls/scroll_bar_look.h"

namespace platform::user::controls {
namespace {

// State of one list window. `items` and `data` run in parallel, so an insertion or a reset must
// change both. `selected` is -1 when nothing is selected, `top` is the index of the first row
// shown, and `tracking` is true between a press on an item and the release of the button.
struct ListBox {
  std::vector<std::string> items;
  std::vector<DWORD> data;  // LB_SETITEMDATA's value of each item
  INT selected = -1;
  INT top = 0;
  bool border = false;
  bool tracking = false;
  bool drop_down = false;
};

// Keyed by window: an entry is made at WM_NCCREATE and erased at WM_NCDESTROY. A std::map leaves
// references to its other entries valid when one is added or erased, so a ListBox& survives the
// creation of further lists.
std::map<HWND, ListBox>& ListBoxes() {
  static std::map<HWND, ListBox> boxes;
  return boxes;
}

// Null for a window without an entry. Code that has called something able to destroy the window
// asks again here instead of keeping its old pointer.
ListBox* ListOf(HWND hwnd) {
  const auto found = ListBoxes().find(hwnd);
  return found != ListBoxes().end() ? &found->second : nullptr;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
INT Count(const ListBox& box) { return static_cast<INT>(box.items.size()); }

INT ItemHeight(HWND hwnd) {
  const HDC hdc = GetDC(hwnd);
  // The control's font must be in the DC before measuring, because the row height follows from it.
  if (const HFONT font = ControlFont(hwnd); font != 0) SelectObject(hdc, font);
  const INT height = LineHeight(hdc);
  ReleaseDC(hwnd, hdc);
  // At least 1, since callers divide by this height.
  return std::max<INT>(height, 1);
}

RECT Inside(HWND hwnd, const ListBox& box) {
  RECT rect = ClientRectOf(hwnd);
  if (box.border) InflateRect(&rect, -1, -1);
  return rect;
}

// The bar's frame lies on the border, where there is one.
RECT BarArea(HWND hwnd, const ListBox&) {
  RECT rect = ClientRectOf(hwnd);
  // The left edge never passes the window's own, so a window narrower than the bar gets a narrower
  // bar. The cast is there because RECT holds 16-bit coordinates.
  rect.left = static_cast<int16_t>(std::max<INT>(rect.left, rect.right - kScrollBarWidth));
  return rect;
}

bool HasBar(HWND hwnd) { return (StyleOf(hwnd) & WS_VSCROLL) != 0; }

RECT ItemArea(HWND hwnd, const ListBox& box) {
  RECT rect = Inside(hwnd, box);
  if (HasBar(hwnd)) rect.right = static_cast<int16_t>(std::max<INT>(rect.left, BarArea(hwnd, box).left));
  return rect;
}

// Counts whole rows only: an area 100 high with rows of 16 gives 6, and the strip of 4 left over
// is not counted. The minimum of 1 keeps paging and scrolling meaningful in a very low window.
INT VisibleCount(HWND hwnd, const ListBox& box) {
  const RECT area = ItemArea(hwnd, box);
  return std::max<INT>(1, (area.bottom - area.top) / ItemHeight(hwnd));
}

void ScrollTo(HWND hwnd, ListBox& box, INT top) {
  // The last page stays full: with 10 items and 4 visible rows the highest top is 6, so a request
  // for 9 ends at 6. When all items fit, it is 0.
  const INT highest = std::max<INT>(0, Count(box) - VisibleCount(hwnd, box));
  const INT clamped = std::clamp<INT>(top, 0, highest);
  if (clamped != box.top) InvalidateRect(hwnd, nullptr, FALSE);
  box.top = clamped;
}

// Scrolls just far enough. With top 0 and 4 visible rows, index 5 gives top 2, so that rows 2 to 5
// show. A negative index, meaning no selection, leaves the list where it is.
void ShowItem(HWND hwnd, ListBox& box, INT index) {
  if (index < 0) return;
  if (index < box.top) ScrollTo(hwnd, box, index);
  if (index >= box.top + VisibleCount(hwnd, box)) ScrollTo(hwnd, box, index - VisibleCount(hwnd, box) + 1);
}

// Selects `index` (clamped to the list); true when the selection changed.
bool Select(HWND hwnd, ListBox& box, INT index) {
  // An empty list has to leave here, because the clamp below would get an upper bound of -1, under
  // its lower one.
  if (Count(box) == 0) return false;
  index = std::clamp<INT>(index, 0, Count(box) - 1);
  // Done before the comparison, so that choosing the item already selected still scrolls it back
  // into view.
  ShowItem(hwnd, box, index);
  if (index == box.selected) return false;
  box.selected = index;
  InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}

void Notify(HWND hwnd, WORD code) {
  if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, code);
}

// The parent is told after the new selection is stored, so LB_GETCURSEL sent from its handler
// returns the new index. LB_SETCURSEL and the drop-down's mouse handling call Select directly and
// so send no LBN_SELCHANGE.
void SelectByUser(HWND hwnd, ListBox& box, INT index) {
  if (Select(hwnd, box, index)) Notify(hwnd, LBN_SELCHANGE);
}

INT Insert(HWND hwnd, ListBox& box, std::string text) {
  auto at = box.items.end();
  // upper_bound places a text after those that compare equal: "b" added to a, b, c goes to index
  // 2. This relies on the items already being in lstrcmpi order. Without LBS_SORT the text goes to
  // the end.
  if (StyleOf(hwnd) & LBS_SORT)
    at = std::upper_bound(box.items.begin(), box.items.end(), text, [](const std::string& a, const std::string& b) {
      return lstrcmpi(a.c_str(), b.c_str()) < 0;
    });
  // Taken before the insertion, which invalidates the iterator.
  const auto index = static_cast<INT>(at - box.items.begin());
  box.items.insert(at, std::move(text));
  box.data.insert(box.data.begin() + index, 0);
  // Keeps the same item selected: with 2 selected, an insertion at index 1 makes it 3. A selection
  // of -1 is below every index and stays.
  if (box.selected >= index) ++box.selected;
  InvalidateRect(hwnd, nullptr, FALSE);
  return index;
}

// An owner-drawn row: the parent draws it on the list's DC, whose state it may change.
void DrawOwnersRow(HWND hwnd, HDC hdc, const ListBox& box, INT index, const RECT& row) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(GetWindowWord(hwnd, GWW_ID));
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (index == box.selected ? ODS_SELECTED : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) |
                   (index == box.selected && GetFocus() == hwnd ? ODS_FOCUS : 0);
  item.hwndItem = hwnd;
  item.hDC = hdc;
  item.rcItem = row;
  item.itemData = box.data[static_cast<std::size_t>(index)];
  const INT saved = SaveDC(hdc);
  // SendMessage returns only after the parent has handled the message, so a pointer to the local
  // structure is good for the whole call.
  SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  RestoreDC(hdc, saved);
}

// The selected row is highlighted across the list's width, as rows of text were.
void DrawTextRow(HWND hwnd, HDC hdc, const ListBox& box, INT index, const RECT& row, COLORREF text) {
  const bool selected = index == box.selected;
  // An unselected row is drawn transparently over the background Paint has filled; a selected one
  // fills its own rectangle through ETO_OPAQUE.
  SetBkMode(hdc, selected ? OPAQUE : TRANSPARENT);
  SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  const std::string& item = box.items[static_cast<std::size_t>(index)];
  ExtTextOut(hdc, row.left + 2, row.top, ETO_CLIPPED | (selected ? ETO_OPAQUE : 0), &row, item.c_str(),
             static_cast<UINT>(item.size()), nullptr);
  if (selected && GetFocus() == hwnd) DrawFocusRect(hdc, &row);
}

void Paint(HWND hwnd, const ListBox& box) {
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(hwnd, &paint);
  const HBRUSH brush = PrepareControlDC(hwnd, hdc, CTLCOLOR_LISTBOX);
  const RECT client = ClientRectOf(hwnd);
  // WM_ERASEBKGND does nothing but return TRUE, so the whole client area has to be filled here
  // before any row is drawn.
  FillRect(hdc, &client, brush);
  if (box.border) FrameSysColor(hdc, client, COLOR_WINDOWFRAME);
  const RECT area = ItemArea(hwnd, box);
  const INT height = LineHeight(hdc);
  const COLORREF text = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  const bool owner_draws = (StyleOf(hwnd) & LBS_OWNERDRAWFIXED) != 0;
  for (INT index = box.top; index < Count(box); ++index) {
    const INT top = area.top + (index - box.top) * height;
    // A row that only partly fits is still drawn, with its rectangle cut at the area's bottom.
    if (top >= area.bottom) break;
    const RECT row{area.left, static_cast<int16_t>(top), area.right,
                   static_cast<int16_t>(std::min<INT>(top + height, area.bottom))};
    if (owner_draws)
      DrawOwnersRow(hwnd, hdc, box, index, row);
    else
      DrawTextRow(hwnd, hdc, box, index, row, text);
  }
  // The highest position may be zero or negative when all items fit; the bar is then drawn without
  // a thumb.
  if (HasBar(hwnd)) DrawVerticalScrollBar(hdc, BarArea(hwnd, box), box.top, Count(box) - VisibleCount(hwnd, box));
  EndPaint(hwnd, &paint);
}

// Unless told otherwise, a list is as high as its whole rows and its border: no row is cut.
void KeepWholeRows(HWND hwnd, const ListBox& box) {
  if (box.drop_down || (StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT)) return;
  RECT window{};
  GetWindowRect(hwnd, &window);
  const INT frame = box.border ? 2 : 0;
  const INT row = ItemHeight(hwnd);
  // With a border and rows of 16, a window 100 high has room for (100 - 2) / 16 = 6 rows and
  // becomes 6 * 16 + 2 = 98 high. A window too low for one row grows to hold one.
  const INT rows = std::max<INT>(1, (window.bottom - window.top - frame) / row);
  const INT height = rows * row + frame;
  // This also ends the recursion: a resize brings WM_SIZE, which calls this method again, and by
  // then the height fits.
  if (height == window.bottom - window.top) return;
  POINT corner{window.left, window.top};
  // GetWindowRect gives screen coordinates, while MoveWindow places a child relative to its
  // parent's client area.
  if (const HWND parent = GetParent(hwnd); parent != 0) ScreenToClient(parent, &corner);
  MoveWindow(hwnd, corner.x, corner.y, window.right - window.left, height, TRUE);
}

// The halves are signed: with the mouse captured, a point left of or above the window has negative
// coordinates, and 0xFFFF must read as -1.
POINT PointOf(LPARAM lParam) {
  return {static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

void ClickBar(HWND hwnd, ListBox& box, POINT at) {
  const INT page = VisibleCount(hwnd, box);
  const ScrollBarParts parts = VerticalScrollBarParts(BarArea(hwnd, box), box.top, Count(box) - page);
  // The arrows are tested first, then the track on either side of the thumb. A press on the thumb
  // itself does nothing, and without a thumb the track does not page. ScrollTo clamps the result,
  // and the selection is not touched.
  if (at.y < parts.up.bottom)
    ScrollTo(hwnd, box, box.top - 1);
  else if (at.y >= parts.down.top)
    ScrollTo(hwnd, box, box.top + 1);
  else if (parts.thumb.bottom > parts.thumb.top && at.y < parts.thumb.top)
    ScrollTo(hwnd, box, box.top - page);
  else if (parts.thumb.bottom > parts.thumb.top && at.y >= parts.thumb.bottom)
    ScrollTo(hwnd, box, box.top + page);
}

INT IndexAt(HWND hwnd, const ListBox& box, POINT at) {
  const RECT area = ItemArea(hwnd, box);
  // Clamping y lets a drag above or below the list count as its first or last row on show. With
  // area.top 1 and rows of 16, y = 40 gives 39 / 16 = row 2. The result can lie past the last
  // item, so callers compare it with Count.
  const INT row = (std::clamp<INT>(at.y, area.top, static_cast<INT>(area.bottom - 1)) - area.top) / ItemHeight(hwnd);
  return box.top + row;
}

void OnDropDownMouse(HWND hwnd, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at = PointOf(lParam);
  const RECT bar = BarArea(hwnd, box);
  if (HasBar(hwnd) && PtInRect(&bar, at)) {
    if (message == WM_LBUTTONDOWN) ClickBar(hwnd, box, at);
    return;
  }
  // Moves count only while the left button is down, so merely passing over the list leaves its
  // selection alone.
  const bool pressed = message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON));
  if (const INT index = IndexAt(hwnd, box, at); pressed && index < Count(box)) Select(hwnd, box, index);
}

void OnMouse(HWND hwnd, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (box.drop_down) return OnDropDownMouse(hwnd, box, message, wParam, lParam);
  const POINT at = PointOf(lParam);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // SetFocus sends messages to other code before it returns, and the window may be gone
    // afterwards, so the state is looked up afresh.
    ListBox* still = ListOf(hwnd);
    if (still == nullptr) return;
    const RECT bar = BarArea(hwnd, *still);
    if (HasBar(hwnd) && PtInRect(&bar, at)) return ClickBar(hwnd, *still, at);
    const INT index = IndexAt(hwnd, *still, at);
    // A press on the blank space below the last item changes nothing and starts no drag.
    if (index >= Count(*still)) return;
    SelectByUser(hwnd, *still, index);
    if (message == WM_LBUTTONDBLCLK) return Notify(hwnd, LBN_DBLCLK);
    still->tracking = true;
    // With the capture, moves and the release still arrive here when the pointer leaves the
    // window.
    SetCapture(hwnd);
    return;
  }
  if (!box.tracking) return;
  const INT index = IndexAt(hwnd, box, at);
  // This runs for the release as well as for moves, so the item under the pointer at release is
  // the one that stays selected.
  if (index < Count(box)) SelectByUser(hwnd, box, index);
  if (message == WM_LBUTTONUP) {
    box.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
  }
}

// The targets may lie outside the list, since Select clamps them. A page step keeps one row of
// overlap: with 5 visible rows and item 10 selected, Page Down goes to 14 and Page Up to 6. With
// nothing selected, Down gives -1 + 1 = 0.
void OnKey(HWND hwnd, ListBox& box, WPARAM key) {
  const INT page = VisibleCount(hwnd, box);
  const INT current = box.selected;
  switch (key) {
    case VK_UP: return SelectByUser(hwnd, box, current < 0 ? 0 : current - 1);
    case VK_DOWN: return SelectByUser(hwnd, box, current + 1);
    case VK_PRIOR: return SelectByUser(hwnd, box, current - page + 1);
    case VK_NEXT: return SelectByUser(hwnd, box, current + page - 1);
    case VK_HOME: return SelectByUser(hwnd, box, 0);
    case VK_END: return SelectByUser(hwnd, box, Count(box) - 1);
    default: return;
  }
}

// The next item after the selection that starts with the letter, from the top again at the end.
void OnLetter(HWND hwnd, ListBox& box, WPARAM character) {
  const char letter = FoldCase(static_cast<char>(character));
  for (INT step = 1; step <= Count(box); ++step) {
    // With 5 items and 3 selected, the order is 4, 0, 1, 2, 3. The current item comes last, so if
    // it is the only match the selection stays and no notification is sent.
    const INT index = (std::max<INT>(box.selected, -1) + step) % Count(box);
    const std::string& item = box.items[static_cast<std::size_t>(index)];
    if (!item.empty() && FoldCase(item[0]) == letter) return SelectByUser(hwnd, box, index);
  }
}

// Returns the length without the terminating null. No buffer size is passed, so the caller must
// provide length + 1 bytes; LB_GETTEXTLEN passes 0 to get the length alone.
LRESULT CopyItem(const ListBox& box, WPARAM index, LPARAM buffer) {
  if (index >= box.items.size()) return LB_ERR;
  const std::string& item = box.items[index];
  if (buffer != 0) std::memcpy(reinterpret_cast<char*>(buffer), item.c_str(), item.size() + 1);
  return static_cast<LRESULT>(item.size());
}

LRESULT OnListMessage(HWND hwnd, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING: {
      const auto* text = reinterpret_cast<LPCSTR>(lParam);
      return Insert(hwnd, box, text != nullptr ? text : "");
    }
    case LB_RESETCONTENT:
      // `border` and `drop_down` are carried over because they are worked out only at WM_NCCREATE,
      // and the WS_BORDER bit has been cleared since.
      box = ListBox{{}, {}, -1, 0, box.border, false, box.drop_down};
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case LB_SETCURSEL:
      // Any index outside the list clears the selection, but only -1, the request to clear it,
      // returns 0; the others return LB_ERR.
      if (static_cast<INT>(wParam) < 0 || wParam >= box.items.size()) {
        box.selected = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<INT>(wParam) == -1 ? 0 : LB_ERR;
      }
      Select(hwnd, box, static_cast<INT>(wParam));
      return static_cast<LRESULT>(wParam);
    case LB_GETCURSEL: return box.selected;
    case LB_GETTEXT: return CopyItem(box, wParam, lParam);
    case LB_GETTEXTLEN: return CopyItem(box, wParam, 0);
    case LB_GETCOUNT: return Count(box);
    case LB_GETTOPINDEX: return box.top;
    case LB_GETITEMDATA: return wParam < box.data.size() ? static_cast<LRESULT>(box.data[wParam]) : LB_ERR;
    case LB_SETITEMDATA:
      if (wParam >= box.data.size()) return LB_ERR;
      box.data[wParam] = static_cast<DWORD>(lParam);
      // An owner-drawn row receives this value when it is painted, so its look may depend on it.
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    // ListBoxProc forwards only the messages it names, which leaves LB_DIR for this branch.
    // Another message forwarded from there needs its own case here. The result is the index of the
    // last name inserted, or LB_ERR when there were none.
    default: {  // LB_DIR
      const auto* pattern = reinterpret_cast<LPCSTR>(lParam);
      LRESULT last = LB_ERR;
      for (std::string& name : ListDirectory(pattern != nullptr ? pattern : "*.*", wParam))
        last = Insert(hwnd, box, std::move(name));
      return last;
    }
  }
}

LRESULT ListBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontMessage(hWnd, message, wParam, lParam, result)) {
    if (message == WM_SETFONT)
      if (const ListBox* box = ListOf(hWnd)) KeepWholeRows(hWnd, *box);
    return result;
  }
  if (message == WM_NCCREATE) {
    ListBox& box = ListBoxes()[hWnd] = ListBox{};
    box.border = (StyleOf(hWnd) & WS_BORDER) != 0;
    char class_name[16] = {};
    GetClassName(hWnd, class_name, sizeof class_name);
    box.drop_down = lstrcmpi(class_name, kDropDownListClass) == 0;
    // The style bit is cleared after `border` has recorded it and before DefWindowProc runs, which
    // leaves the border to Paint, inside the client area.
    SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(StyleOf(hWnd) & ~WS_BORDER));
    return DefWindowProc(hWnd, message, wParam, lParam);
  }
  ListBox* box = ListOf(hWnd);
  // Messages can arrive before WM_NCCREATE or after the entry is erased; they get the default
  // handling.
  if (box == nullptr) return DefWindowProc(hWnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: ListBoxes().erase(hWnd); return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_PAINT: Paint(hWnd, *box); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:  // a taller list may show items above the top one
      KeepWholeRows(hWnd, *box);
      // KeepWholeRows may move the window and so send further messages, hence the new lookup
      // before the state is used again.
      if ((box = ListOf(hWnd)) == nullptr) return 0;
      // Passing the same top is not idle, because the limit has changed: with 10 items and top 6,
      // growing from 4 to 8 visible rows brings top down to 2.
      ScrollTo(hWnd, *box, box->top);
      ShowItem(hWnd, *box, box->selected);
      InvalidateRect(hWnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(hWnd, nullptr, FALSE); return 0;
    case WM_KEYDOWN: OnKey(hWnd, *box, wParam); return 0;
    case WM_CHAR:
      // Leaves out the space and the control characters below it, such as Enter and Tab.
      if (wParam > 0x20 && Count(*box) > 0) OnLetter(hWnd, *box, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: OnMouse(hWnd, *box, message, wParam, lParam); return 0;
    case LB_ADDSTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETCOUNT:
    case LB_GETTOPINDEX:
    case LB_GETITEMDATA:
    case LB_SETITEMDATA:
    case LB_DIR: return OnListMessage(hWnd, *box, message, wParam, lParam);
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterListBoxClass() {
  WNDCLASS window_class{};
  // Without CS_DBLCLKS a window gets no WM_LBUTTONDBLCLK. The drop-down class is registered
  // without it, so the second press of a quick pair reaches it as another WM_LBUTTONDOWN, which
  // OnDropDownMouse handles.
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = ListBoxProc;
  window_class.cbWndExtra = kControlExtraBytes;
  window_class.hCursor = LoadCursor(0, IDC_ARROW);
  window_class.lpszClassName = "listbox";
  RegisterClass(&window_class);
  window_class.style = 0;
  window_class.lpszClassName = kDropDownListClass;
  RegisterClass(&window_class);
}

}  // namespace platform::user::controls
