// How a closed drop-down combo box is drawn: the field with the chosen text and the arrow
// button at its right.
#pragma once

#include <string>

#include "win16/gdi.h"
#include "win16/user.h"

namespace platform::user::controls {

struct ComboBoxLook {
  std::string text;  // the chosen item's, or empty
  bool focused = false;
  bool enabled = true;
  bool button_pressed = false;
  HBRUSH background = 0;  // the parent's WM_CTLCOLOR brush for the field
};

// The arrow button's part of the combo box's client area.
RECT ComboButtonRect(const RECT& client);

// Draws into `hdc`, whose font and colours the parent's WM_CTLCOLOR has set.
void DrawComboBox(HDC hdc, const RECT& client, const ComboBoxLook& look);

}  // namespace platform::user::controls
