#include "user/palette_messages.h"

#include <vector>

#include "platform/display_mode.h"
#include "platform/palette_windows.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// A window's palette goes to the foreground while its top-level window has the activation.
bool InForeground(HWND hwnd) {
  const HWND active = GetActiveWindow();
  return active != 0 && FindWindow(hwnd) != nullptr && TopLevelOf(hwnd) == active;
}

void SystemPaletteChanged(HWND changer) {
  // A window that realises in the foreground on hearing it would tell the others again.
  static bool telling = false;
  if (telling) return;
  telling = true;
  const std::vector<HWND> windows = TopLevelWindows();  // a copy: a window may go meanwhile
  for (const HWND hwnd : windows)
    if (FindWindow(hwnd) != nullptr) SendMessage(hwnd, WM_PALETTECHANGED, changer, 0);
  telling = false;
}

}  // namespace

void InstallPaletteWindows() { SetPaletteWindows({InForeground, SystemPaletteChanged}); }

void QueryNewPalette(HWND hwnd) {
  if (CurrentDisplayMode().palette_device()) SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
}

}  // namespace platform::user
