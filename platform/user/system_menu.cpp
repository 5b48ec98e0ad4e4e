// GetSystemMenu and EnableMenuItem. Every window with WS_SYSMENU shows the same default
// system menu until it asks for a copy of its own to change; GetSystemMenu(hwnd, TRUE)
// gives the copy back.
#include <map>

#include "kernel/handle_table.h"
#include "user/menus.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

struct Menus {
  HandleTable<Menu> menus;
  std::map<HWND, HMENU> system_menus;  // the windows' own copies
};

Menus& TheMenus() {
  static Menus menus;
  return menus;
}

// The windows here cannot be sized, minimised or maximised, and there is no task list:
// moving and closing are what the menu offers.
Menu DefaultSystemMenu() {
  return Menu{{
      {SC_MOVE, "&Verschieben", 0},
      {0, "", MF_SEPARATOR},
      {SC_CLOSE,
       "&Schlie\xDF"
       "en\tAlt+F4",
       0},
  }};
}

MenuItem* FindItem(Menu& menu, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < menu.items.size() ? &menu.items[item] : nullptr;
  for (MenuItem& candidate : menu.items)
    if (!(candidate.flags & MF_SEPARATOR) && candidate.id == item) return &candidate;
  return nullptr;
}

}  // namespace

Menu* FindMenu(HMENU menu) { return TheMenus().menus.find(menu); }

bool SystemCommandEnabled(HWND hwnd, UINT command) {
  const Menus& menus = TheMenus();
  const auto copy = menus.system_menus.find(hwnd);
  const Menu* own = copy != menus.system_menus.end() ? FindMenu(copy->second) : nullptr;
  const Menu menu = own != nullptr ? *own : DefaultSystemMenu();
  for (const MenuItem& item : menu.items)
    if (!(item.flags & MF_SEPARATOR) && item.id == command) return !(item.flags & (MF_GRAYED | MF_DISABLED));
  return false;
}

void ForgetSystemMenu(HWND hwnd) {
  Menus& menus = TheMenus();
  const auto copy = menus.system_menus.find(hwnd);
  if (copy == menus.system_menus.end()) return;
  menus.menus.remove(copy->second);
  menus.system_menus.erase(copy);
}

void ResetMenus() { TheMenus() = Menus{}; }

}  // namespace platform::user

using namespace platform::user;

HMENU GetSystemMenu(HWND hWnd, BOOL revert) {
  if (FindWindow(hWnd) == nullptr || IsDesktop(hWnd)) return 0;
  if (revert) {
    ForgetSystemMenu(hWnd);
    return 0;
  }
  Menus& menus = TheMenus();
  if (const auto copy = menus.system_menus.find(hWnd); copy != menus.system_menus.end()) return copy->second;
  const HMENU menu = menus.menus.add(DefaultSystemMenu());
  if (menu != 0) menus.system_menus[hWnd] = menu;
  return menu;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  Menu* found = FindMenu(menu);
  MenuItem* target = found != nullptr ? FindItem(*found, item, enable) : nullptr;
  if (target == nullptr) return -1;
  const UINT previous = target->flags & (MF_GRAYED | MF_DISABLED);
  target->flags = (target->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}
