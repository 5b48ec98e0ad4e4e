#include "user/desktop_windows.h"

#include <optional>
#include <vector>

#include "host/host.h"
#include "platform/text_encoding.h"
#include "user/focus_activation.h"
#include "user/frame.h"
#include "user/menus.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

struct HostWindows {
  std::vector<host::TopLevelWindow> told;
  // What `told` was built from: TopLevelChanges() and the active window then; none yet.
  std::optional<uint64_t> built_at;
  HWND built_with_active = 0;
  bool tell_again = true;
};

HostWindows& State() {
  static HostWindows state;
  return state;
}

host::Rect HostRect(const ScreenRect& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The caption without the system-menu box, whose clicks open the menu instead.
host::Rect DraggablePart(const Window& window) {
  if (!HasFrame(window) || (window.style & WS_CAPTION) != WS_CAPTION) return {};
  const FrameLayout frame = LayoutFrame(window.style, window.ex_style, window.rect.right - window.rect.left,
                                        window.rect.bottom - window.rect.top);
  ScreenRect caption = frame.caption;
  if (!IsEmpty(frame.menu_box) && frame.menu_box.left <= caption.left) caption.left = frame.menu_box.right;
  return IsEmpty(caption) ? host::Rect{} : HostRect(caption);
}

std::vector<host::TopLevelWindow> ShownTopLevelWindows() {
  std::vector<host::TopLevelWindow> shown;
  for (const HWND hwnd : TopLevelWindows()) {
    const Window* window = FindWindow(hwnd);
    if (window == nullptr || !(window->style & WS_VISIBLE)) continue;
    shown.push_back({hwnd, window->owner, HostRect(UnclippedScreenRectOf(*window)), DraggablePart(*window),
                     GetActiveWindow() == hwnd, Cp1252ToUtf8(window->text)});
  }
  return shown;
}

// A visible top-level window that is `id`, else nothing.
HWND ShownTopLevel(uint32_t id) {
  if (id == 0 || id > 0xFFFF) return 0;
  const auto hwnd = static_cast<HWND>(id);
  const Window* window = FindWindow(hwnd);
  return window != nullptr && !IsDesktop(hwnd) && IsTopLevel(*window) && IsShown(hwnd) ? hwnd : 0;
}

bool Enabled(HWND hwnd) { return !(FindWindow(hwnd)->style & WS_DISABLED); }

bool OwnedBy(HWND owner, HWND hwnd) {
  for (const Window* window = FindWindow(hwnd); window != nullptr && window->owner != 0;
       window = FindWindow(window->owner))
    if (window->owner == owner) return true;
  return false;
}

// The window that takes the keyboard for `hwnd`: itself, or while it is disabled the topmost
// enabled window that it owns (the modal dialog or box that disabled it); 0 for none.
HWND TakerOfActivation(HWND hwnd) {
  if (Enabled(hwnd)) return hwnd;
  for (const HWND candidate : TopLevelWindows())
    if (OwnedBy(hwnd, candidate) && IsShown(candidate) && Enabled(candidate)) return candidate;
  return 0;
}

}  // namespace

// Called at every poll: the list is built again only when a window changed since.
void ArrangeHostWindows() {
  HostWindows& state = State();
  if (state.built_at != TopLevelChanges() || state.built_with_active != GetActiveWindow()) {
    std::vector<host::TopLevelWindow> shown = ShownTopLevelWindows();
    state.built_at = TopLevelChanges();
    state.built_with_active = GetActiveWindow();
    if (shown != state.told) {
      state.told = std::move(shown);
      state.tell_again = true;
    }
  }
  if (!state.tell_again) return;
  state.tell_again = false;
  host::Current().arrange_windows(state.told);
}

void MoveByDesktop(uint32_t id, int x, int y) {
  const HWND hwnd = ShownTopLevel(id);
  if (hwnd == 0) return;
  const Window* window = FindWindow(hwnd);
  if (window->rect.left == x && window->rect.top == y) return;
  // The screen under the new place holds what lay there: the window paints itself anew.
  MoveWindow(hwnd, x, y, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top, TRUE);
}

void ActivateByDesktop(uint32_t id) {
  State().tell_again = true;  // the host hears where the keyboard belongs, even unchanged
  const HWND hwnd = ShownTopLevel(id);
  if (hwnd == 0) return;
  if (const HWND taker = TakerOfActivation(hwnd); taker != 0) Activate(taker, WA_ACTIVE, false);
}

void CloseByDesktop(uint32_t id) {
  const HWND hwnd = ShownTopLevel(id);
  if (hwnd == 0) return;
  if (!Enabled(hwnd)) {
    ActivateByDesktop(id);  // what disabled it comes forward instead
    return;
  }
  if (SystemCommandEnabled(hwnd, SC_CLOSE)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void ResetHostWindows() { State() = HostWindows{}; }

}  // namespace platform::user
