// How a button of each kind is drawn.
#pragma once

#include <string>

#include "win16/gdi.h"
#include "win16/user.h"

namespace platform::user::controls {

constexpr DWORD kButtonKindMask = 0x0F;
inline DWORD ButtonKind(DWORD style) { return style & kButtonKindMask; }

struct ButtonLook {
  DWORD style = 0;
  UINT state = 0;  // the check, BST_PUSHED, BST_FOCUS
  bool enabled = true;
  std::string text;
  HBRUSH background = 0;  // the parent's, for all but push buttons, which are the face colour
};

// Draws into `hdc`, whose font and colours the parent's WM_CTLCOLOR has set.
void DrawButton(HDC hdc, const RECT& client, const ButtonLook& look);

}  // namespace platform::user::controls
