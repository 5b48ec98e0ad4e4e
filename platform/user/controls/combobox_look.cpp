// The Windows 3.1 look of a drop-down list combo box: a black frame around a field in the
// parent's colours and, at the right, a raised button with a down arrow over a bar, sunk
// while pressed. With the focus the chosen text is highlighted inside a dotted rectangle.
#include "user/controls/combobox_look.h"

#include <algorithm>

#include "user/controls/bevel.h"
#include "user/controls/control_support.h"

namespace platform::user::controls {
namespace {

// The arrow, 7 pixels wide and 4 high, and a bar of 7 below it, centred in `face`.
void DrawArrow(HDC hdc, const RECT& face, INT ink) {
  const INT middle = (face.left + face.right) / 2;
  const INT top = (face.top + face.bottom) / 2 - 3;
  for (INT row = 0; row < 4; ++row)
    FillSysColor(hdc, MakeRect(middle - 3 + row, top + row, middle + 4 - row, top + row + 1), ink);
  FillSysColor(hdc, MakeRect(middle - 3, top + 5, middle + 4, top + 6), ink);
}

void DrawButton(HDC hdc, const RECT& button, const ComboBoxLook& look) {
  FrameSysColor(hdc, button, COLOR_WINDOWFRAME);
  RECT face = button;
  InflateRect(&face, -1, -1);
  DrawBevel(hdc, face, look.button_pressed);
  if (look.button_pressed) OffsetRect(&face, 1, 1);
  DrawArrow(hdc, face, look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void DrawField(HDC hdc, const RECT& field, const ComboBoxLook& look) {
  FillRect(hdc, &field, look.background);
  RECT chosen = field;
  InflateRect(&chosen, -2, -2);
  const bool highlighted = look.focused && look.enabled;
  if (highlighted) FillSysColor(hdc, chosen, COLOR_HIGHLIGHT);
  COLORREF ink = GetTextColor(hdc);
  if (!look.enabled) ink = GetSysColor(COLOR_GRAYTEXT);
  if (highlighted) ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
  SetTextColor(hdc, ink);
  SetBkMode(hdc, TRANSPARENT);
  RECT text = chosen;
  text.left = static_cast<int16_t>(std::min<INT>(text.left + 2, text.right));
  DrawText(hdc, look.text.c_str(), static_cast<INT>(look.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (highlighted) DrawFocusRect(hdc, &chosen);
}

}  // namespace

RECT ComboButtonRect(const RECT& client) {
  return MakeRect(std::max<INT>(client.left, client.right - kScrollBarWidth), client.top, client.right, client.bottom);
}

void DrawComboBox(HDC hdc, const RECT& client, const ComboBoxLook& look) {
  const RECT button = ComboButtonRect(client);
  FrameSysColor(hdc, client, COLOR_WINDOWFRAME);
  const RECT field = MakeRect(client.left + 1, client.top + 1, button.left, client.bottom - 1);
  DrawField(hdc, field, look);
  DrawButton(hdc, button, look);
}

}  // namespace platform::user::controls
