// Menus: the items of a menu behind an HMENU, and each window's system menu.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace platform::user {

struct MenuItem {
  UINT id = 0;
  std::string text;  // "&" marks the mnemonic; a tab puts the rest at the right
  UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_SEPARATOR
};

struct Menu {
  std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);
// Whether the window's system menu has `command` (SC_...) and lets it be chosen.
bool SystemCommandEnabled(HWND hwnd, UINT command);
// Frees the window's own copy of its system menu, if it made one.
void ForgetSystemMenu(HWND hwnd);
void ResetMenus();
// Shows the window's system menu below its box and lets the user choose from it, by mouse
// or keyboard; a chosen item posts WM_SYSCOMMAND to the window. Returns when the menu closes.
void TrackSystemMenu(HWND hwnd, bool by_keyboard);

}  // namespace platform::user
