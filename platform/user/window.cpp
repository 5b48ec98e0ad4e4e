// CreateWindow, CreateWindowEx, DestroyWindow, IsWindow, GetParent, GetWindowLong,
// SetWindowLong, GetWindowWord, SetWindowWord, GetDlgItem, EnableWindow, IsWindowEnabled,
// SetWindowText, GetWindowText, GetWindowTextLength.
//
// Creation: WM_NCCREATE (0 refuses the window), WM_CREATE (-1 refuses it), WM_SIZE, WM_MOVE,
// then, for WS_VISIBLE, what ShowWindow does. Destruction: owned windows first; the window
// is hidden and gives up the activation and the focus; WM_DESTROY goes to it and then to its
// children, WM_NCDESTROY to the children and then to it.
#include <algorithm>
#include <cstring>
#include <utility>

#include "user/caret.h"
#include "user/focus_activation.h"
#include "user/input.h"
#include "user/menus.h"
#include "user/message_queue.h"
#include "user/painting.h"
#include "user/timer.h"
#include "user/window_lifetime.h"
#include "user/window_position.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// Builds the record only: the handle comes from AddWindow, the place among the siblings from
// InsertIntoZOrder. The caller must already have a registered class, because WindowClassOf is
// dereferenced unchecked. WS_VISIBLE is left out so that the later ShowWindow finds a hidden
// window and goes through a real change; with the bit set it would send and repaint nothing.
// `menu` is the id of a child. A window that is not a child gets as owner the top-level window
// around `parent`, so naming a button as parent makes its dialog the owner. Negative sizes become
// 0.
std::unique_ptr<Window> NewWindow(uint16_t class_handle, DWORD ex_style, DWORD style, INT x, INT y, INT width,
                                  INT height, HWND parent, HMENU menu, HINSTANCE instance) {
  const WindowClass& window_class = *WindowClassOf(class_handle);
  auto window = std::make_unique<Window>();
  window->class_handle = class_handle;
  window->procedure = window_class.procedure;
  window->style = style & ~WS_VISIBLE;
  window->ex_style = ex_style;
  window->instance = instance;
  if ((style & WS_CHILD) && !IsDesktop(parent)) {
    window->parent = parent;
    window->id = menu;
  } else {
    window->parent = DesktopHandle();
    window->owner = TopLevelOf(parent);
  }
  window->rect = {x, y, x + std::max<INT>(width, 0), y + std::max<INT>(height, 0)};
  window->client = window->rect;
  window->extra.assign(static_cast<std::size_t>(window_class.window_extra), 0);
  return window;
}

// Marks the whole subtree before any message goes out, so that a DestroyWindow call from a
// handler, on the window or on one of these children, returns FALSE instead of starting a second
// destruction.
void MarkDestroying(Window& window) {
  window.destroying = true;
  for (HWND child : window.children) MarkDestroying(*FindWindow(child));
}

void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  // A copy, because the WM_DESTROY handlers called in the loop may create or destroy children and
  // so change the list.
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroy(child);
}

// Children go first, so each WM_NCDESTROY reaches a window whose parent is still in the table.
// CreateWindowEx also comes here directly when WM_NCCREATE is refused; that window gets
// WM_NCDESTROY but no WM_DESTROY.
void FreeWindow(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) FreeWindow(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  // What is kept under the handle is let go after the last message, so that a timer or posted
  // message the handler has just made goes too.
  DestroyCaretOf(hwnd);
  ForgetSystemMenu(hwnd);
  KillWindowTimers(hwnd);
  DropMessagesFor(hwnd);
  ReleaseWindowDCs(hwnd);
  // The sibling list is found through the window's parent, so this has to come before the record
  // is removed.
  RemoveFromZOrder(*FindWindow(hwnd));
  RemoveWindow(hwnd);
}

// Extra window bytes, bounds-checked: offsets past the end read as 0 and write nothing.
bool ExtraFits(const Window& window, INT offset, std::size_t size) {
  // The sign is tested before the cast, which would turn a negative offset into a huge one. With 4
  // extra bytes a WORD fits at offset 2 (2 + 2 <= 4) but not at 3 (5 > 4).
  return offset >= 0 && static_cast<std::size_t>(offset) + size <= window.extra.size();
}

template <typename Value>
Value ReadExtra(const Window& window, INT offset) {
  Value value = 0;
  // Copied bytewise because the offset need not be aligned for Value.
  if (ExtraFits(window, offset, sizeof(Value))) std::memcpy(&value, window.extra.data() + offset, sizeof(Value));
  return value;
}

// Returns the value that was there before, or 0 when the offset does not fit.
template <typename Value>
Value WriteExtra(Window& window, INT offset, Value value) {
  const Value previous = ReadExtra<Value>(window, offset);
  if (ExtraFits(window, offset, sizeof(Value))) std::memcpy(window.extra.data() + offset, &value, sizeof(Value));
  return previous;
}

// For calls that change or destroy a window: the desktop counts as no window there, while plain
// queries use FindWindow and accept it.
Window* FindUserWindow(HWND hwnd) { return IsDesktop(hwnd) ? nullptr : FindWindow(hwnd); }

}  // namespace

// Takes the front window anew each round, since destroying one also destroys those it owns and its
// handlers may create others. A refusal ends the loop, which would otherwise meet the same front
// window forever.
void DestroyTopLevelWindows() {
  while (!TopLevelWindows().empty()) {
    const HWND hwnd = TopLevelWindows().front();
    if (!DestroyWindow(hwnd)) return;  // already on its way out, further up the stack
  }
}

}  // namespace platform::user

namespace platform {

std::size_t LiveWindowCount() { return user::WindowCount(); }

}  // namespace platform

using namespace platform::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                    INT height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  const uint16_t class_handle = FindWindowClass(className, instance);
  if (class_handle == 0) return 0;
  if (parent != 0 && FindWindow(parent) == nullptr) return 0;
  if ((style & WS_CHILD) && parent == 0) return 0;
  const HWND hwnd = AddWindow(NewWindow(class_handle, exStyle, style, x, y, width, height, parent, menu, instance));
  if (hwnd == 0) return 0;
  // Linked into the tree before the first message, so the procedure can already use the handle
  // with its parent and siblings.
  InsertIntoZOrder(*FindWindow(hwnd));
  // Carries the caller's own values: the style still with WS_VISIBLE, the sizes not clamped. The
  // title is not stored here; the procedure gets it through this structure, which lives only until
  // this call returns.
  CREATESTRUCT create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
    FreeWindow(hwnd);
    return 0;
  }
  // Waits until WM_NCCREATE is accepted and comes before WM_CREATE, so that a handler laying out
  // its children there reads the real client area.
  UpdateClientArea(hwnd);
  // By now the window counts as created, so a refusal takes the full DestroyWindow path,
  // WM_DESTROY included.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  // The WM_CREATE handler may have destroyed its own window and still answered 0. The same
  // question is asked again after the later messages, so a caller does not get a dead handle.
  if (FindWindow(hwnd) == nullptr) return 0;
  SendClientSize(hwnd);
  SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  if ((style & WS_VISIBLE) && FindWindow(hwnd) != nullptr) ShowWindow(hwnd, SW_SHOW);
  return FindWindow(hwnd) != nullptr ? hwnd : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width, INT height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Returns FALSE for the desktop, an unknown handle or a window already being destroyed. The tree
// and the record stay intact through SendDestroy, so WM_DESTROY handlers can still reach the
// children; FreeWindow then takes them apart.
BOOL DestroyWindow(HWND hWnd) {
  Window* window = FindUserWindow(hWnd);
  if (window == nullptr || window->destroying) return FALSE;
  MarkDestroying(*window);
  // A copy, because each nested call removes entries from the real list. A handle in it may be
  // gone by its turn, hence the null test below. The nested calls do the same for their own owned
  // windows, so whole chains of owners go.
  const std::vector<HWND> top_level = TopLevelWindows();
  for (HWND owned : top_level)
    if (const Window* candidate = FindWindow(owned); candidate && candidate->owner == hWnd) DestroyWindow(owned);
  // Hidden while still linked in the tree, because the area to repaint is worked out from its
  // place there. SetShown sends no WM_SHOWWINDOW.
  SetShown(hWnd, false);
  LeaveWindow(hWnd);
  ReleaseCaptureOf(hWnd);
  SendDestroy(hWnd);
  FreeWindow(hWnd);
  RefreshWindowDCs();
  RecheckWindowUnderCursor();
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return FindWindow(hWnd) != nullptr ? TRUE : FALSE; }

HWND GetParent(HWND hWnd) {
  const Window* window = FindUserWindow(hWnd);
  if (window == nullptr) return 0;
  // A top-level window answers with its owner, or 0 without one, and not with the desktop that is
  // its parent in the tree.
  return IsTopLevel(*window) ? window->owner : window->parent;
}

LONG GetWindowLong(HWND hWnd, INT index) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->ex_style);
    // Other indexes are offsets into the extra bytes; a negative one that is not named above reads
    // as 0.
    default: return ReadExtra<LONG>(*window, index);
  }
}

// Returns the previous value. A new style is only stored: the client area is not computed again
// and nothing is repainted here.
LONG SetWindowLong(HWND hWnd, INT index, LONG value) {
  Window* window = FindUserWindow(hWnd);
  if (window == nullptr) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) NoteChange(*window);
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(std::exchange(window->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE: return static_cast<LONG>(std::exchange(window->ex_style, static_cast<DWORD>(value)));
    default: return WriteExtra<LONG>(*window, index, value);
  }
}

WORD GetWindowWord(HWND hWnd, INT index) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr) return 0;
  switch (index) {
    case GWW_HINSTANCE: return window->instance;
    // Follows GetParent, so for a top-level window this is the owner.
    case GWW_HWNDPARENT: return GetParent(hWnd);
    case GWW_ID: return window->id;
    default: return ReadExtra<WORD>(*window, index);
  }
}

WORD SetWindowWord(HWND hWnd, INT index, WORD value) {
  Window* window = FindUserWindow(hWnd);
  if (window == nullptr) return 0;
  switch (index) {
    case GWW_HINSTANCE: return std::exchange(window->instance, value);
    case GWW_ID: return std::exchange(window->id, value);
    case GWW_HWNDPARENT: return 0;  // parents and owners stay as created
    default: return WriteExtra<WORD>(*window, index, value);
  }
}

// Looks at direct children only, topmost first, so of two with the same id the higher one is
// found. The id is compared as 16 bits: -1 matches a child whose id is 65535.
HWND GetDlgItem(HWND hDlg, INT id) {
  const Window* window = FindWindow(hDlg);
  if (window == nullptr) return 0;
  for (HWND child : window->children)
    if (FindWindow(child)->id == static_cast<WORD>(id)) return child;
  return 0;
}

// Returns whether the window was disabled before, not whether the call succeeded. WM_ENABLE is
// sent only on a real change and after the style bit is set, so IsWindowEnabled already gives the
// new state in the handler.
BOOL EnableWindow(HWND hWnd, BOOL enable) {
  Window* window = FindUserWindow(hWnd);
  if (window == nullptr) return FALSE;
  const BOOL was_disabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
  if (static_cast<bool>(enable) == !was_disabled) return was_disabled;  // no change
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    // The focus may be on a child of the disabled window, so the ancestors of the focus window are
    // checked too.
    if (GetFocus() != 0 && IsSelfOrAncestor(hWnd, GetFocus())) SetFocus(0);
  }
  SendMessage(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

// Tests the window's own bit only; a disabled parent does not count.
BOOL IsWindowEnabled(HWND hWnd) {
  const Window* window = FindWindow(hWnd);
  return window != nullptr && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// The text goes by message, so the window's procedure decides what it means and where it is kept.
void SetWindowText(HWND hWnd, LPCSTR text) { SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

INT GetWindowText(HWND hWnd, LPSTR buffer, INT bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // Leaves an empty string when the handle is unknown or the procedure does not fill the buffer.
  buffer[0] = '\0';
  return static_cast<INT>(
      SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

INT GetWindowTextLength(HWND hWnd) { return static_cast<INT>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)); }
