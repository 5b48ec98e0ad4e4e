// RegisterClass, UnregisterClass, GetClassName.
#include "user/window_class.h"

#include <algorithm>
#include <cstring>

#include "kernel/handle_table.h"
#include "platform/text_encoding.h"
#include "user/controls/control_classes.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// Registers, finds and removes window classes, kept in one handle table. Windows refer to their
// class by handle, so UnregisterClass refuses while a window of the class exists. Lookups by name
// go through FindWindowClass, which first has the control classes put in place. The same name may
// be registered by several instances, but RegisterClass accepts it only once from each.
HandleTable<WindowClass>& Classes() {
  static HandleTable<WindowClass> classes;
  return classes;
}

}  // namespace

uint16_t FindWindowClass(LPCSTR name, HINSTANCE instance) {
  if (name == nullptr || IS_INTRESOURCE(name)) return 0;
  EnsureControlClasses();
  uint16_t found = 0;
  Classes().for_each([&](uint16_t handle, const WindowClass& window_class) {
    if (!EqualIgnoringCase(window_class.name, name)) return;
    // The first match stands until one of the asking instance turns up. If instances 5 and 7
    // registered the name in that order, 7 gets its own class and 9 gets that of 5.
    if (found == 0 || window_class.instance == instance) found = handle;
  });
  return found;
}

const WindowClass* WindowClassOf(uint16_t handle) { return Classes().find(handle); }

void ResetWindowClasses() {
  Classes().clear();
  // The control classes went with the table, so their side has to learn that they are gone.
  ForgetControlClasses();
}

}  // namespace platform::user

using namespace platform::user;

BOOL RegisterClass(const WNDCLASS* wndClass) {
  if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr || wndClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(wndClass->lpszClassName) || wndClass->lpszClassName[0] == '\0' || wndClass->cbWndExtra < 0)
    return FALSE;
  const uint16_t existing = FindWindowClass(wndClass->lpszClassName, wndClass->hInstance);
  // Since the lookup prefers this instance's class, a result from another instance means this one
  // has none yet.
  if (existing != 0 && WindowClassOf(existing)->instance == wndClass->hInstance) return FALSE;
  WindowClass window_class;
  window_class.name = wndClass->lpszClassName;
  window_class.style = wndClass->style;
  window_class.procedure = wndClass->lpfnWndProc;
  window_class.window_extra = wndClass->cbWndExtra;
  window_class.instance = wndClass->hInstance;
  window_class.icon = wndClass->hIcon;
  window_class.cursor = wndClass->hCursor;
  window_class.background = wndClass->hbrBackground;
  // The table gives 0 when it cannot take the class.
  return Classes().add(std::move(window_class)) != 0;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  const uint16_t handle = FindWindowClass(className, instance);
  // The lookup may fall back on another instance's class, which this caller must not remove.
  if (handle == 0 || WindowClassOf(handle)->instance != instance || AnyWindowOfClass(handle)) return FALSE;
  return Classes().remove(handle);
}

INT GetClassName(HWND hWnd, LPSTR buffer, INT bufferSize) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
  const std::string& name = WindowClassOf(window->class_handle)->name;
  // One byte is kept for the terminator: "Button" into 5 bytes gives "Butt" and the result 4, and
  // a buffer of 1 gets an empty string and 0.
  const std::size_t length = std::min<std::size_t>(name.size(), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
  return static_cast<INT>(length);
}
