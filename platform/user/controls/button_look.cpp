// The Windows 3.1 look of buttons: push buttons with a black frame whose corners are cut, a
// white upper left and a grey lower right edge, sunk while pressed; square check boxes with a
// cross; round radio buttons with a dot; group boxes as a frame with the text in its top line.
// The button that has the focus has a dotted rectangle around its text.
#include <array>

#include "user/controls/bevel.h"
#include "user/controls/button_look.h"
#include "user/controls/control_support.h"

namespace platform::user::controls {
namespace {

// The check box is drawn at this size. The circle's pattern is 12 pixels, but its label and its
// vertical position are still worked out from 13.
constexpr INT kBoxSize = 13;      // a check box's square, and a radio button's circle
constexpr INT kTextGap = 4;       // between the box and the text
constexpr int16_t kFocusPad = 1;  // between the text and its focus rectangle

// Text drawn in the DC's font with "&" as an underline; the rectangle it took comes back.
RECT DrawLabel(HDC hdc, const ButtonLook& look, RECT room, UINT align) {
  SetBkMode(hdc, TRANSPARENT);
  if (!look.enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  RECT measured = room;
  DrawText(hdc, look.text.c_str(), static_cast<INT>(look.text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  const INT width = measured.right - measured.left;
  const INT height = measured.bottom - measured.top;
  INT left = room.left;
  if (align == DT_CENTER) left = room.left + (room.right - room.left - width) / 2;
  const INT top = room.top + (room.bottom - room.top - height) / 2;
  RECT text = MakeRect(left, top, left + width, top + height);
  DrawText(hdc, look.text.c_str(), static_cast<INT>(look.text.size()), &text, DT_SINGLELINE | DT_NOCLIP);
  return text;
}

// `text` is a copy, so growing it leaves the caller's rectangle alone. Without text there is
// nothing to surround, and no focus is shown.
void DrawFocus(HDC hdc, const ButtonLook& look, RECT text) {
  if (!(look.state & BST_FOCUS) || look.text.empty()) return;
  InflateRect(&text, kFocusPad, kFocusPad);
  DrawFocusRect(hdc, &text);
}

void DrawPushButton(HDC hdc, const RECT& client, const ButtonLook& look) {
  const bool is_default = ButtonKind(look.style) == BS_DEFPUSHBUTTON;
  const bool pressed = (look.state & BST_PUSHED) != 0;
  FillRect(hdc, &client, look.background);
  RECT frame = client;
  FrameSysColor(hdc, frame, COLOR_WINDOWFRAME);
  if (is_default) {
    InflateRect(&frame, -1, -1);
    FrameSysColor(hdc, frame, COLOR_WINDOWFRAME);
  }
  // The corners are cut, as the background shows them.
  for (const auto& [x, y] : std::array<std::pair<INT, INT>, 4>{{{client.left, client.top},
                                                                {client.right - 1, client.top},
                                                                {client.left, client.bottom - 1},
                                                                {client.right - 1, client.bottom - 1}}}) {
    const RECT corner = MakeRect(x, y, x + 1, y + 1);
    FillRect(hdc, &corner, look.background);
  }
  RECT face = frame;
  InflateRect(&face, -1, -1);
  DrawBevel(hdc, face, pressed);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  RECT room = face;
  if (pressed) OffsetRect(&room, 1, 1);
  DrawFocus(hdc, look, DrawLabel(hdc, look, room, DT_CENTER));
}

// The circle of a radio button, row by row: 'o' outline, ' ' the inside, '.' outside.
constexpr std::array<const char*, 12> kCircle{"....oooo....", "..oo    oo..", ".o        o.", ".o        o.",
                                              "o          o", "o          o", "o          o", "o          o",
                                              ".o        o.", ".o        o.", "..oo    oo..", "....oooo...."};
// Four pixels square, so an offset of 4 centres it in the circle: (12 - 4) / 2.
constexpr std::array<const char*, 4> kDot{".oo.", "oooo", "oooo", ".oo."};

void DrawPattern(HDC hdc, INT x, INT y, const char* const* rows, std::size_t count, COLORREF ink, COLORREF inside) {
  for (std::size_t row = 0; row < count; ++row)
    for (INT column = 0; rows[row][column] != '\0'; ++column) {
      const char mark = rows[row][column];
      // Pixels outside the shape are left untouched, so the background already painted shows
      // around the circle.
      if (mark == '.') continue;
      SetPixel(hdc, x + column, static_cast<INT>(y + static_cast<INT>(row)), mark == 'o' ? ink : inside);
    }
}

void DrawBox(HDC hdc, const RECT& box, const ButtonLook& look) {
  const COLORREF ink = GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  const bool pressed = (look.state & BST_PUSHED) != 0;
  const COLORREF inside = GetSysColor(pressed ? COLOR_BTNFACE : COLOR_WINDOW);
  // The low two bits of the state hold the check; the pushed and focus bits lie above them.
  const UINT check = look.state & 0x03;
  if (ButtonKind(look.style) == BS_RADIOBUTTON || ButtonKind(look.style) == BS_AUTORADIOBUTTON) {
    DrawPattern(hdc, box.left, box.top, kCircle.data(), kCircle.size(), ink, inside);
    // Both colours are the ink, as the dot has no inside of its own. Any check other than zero
    // shows it.
    if (check != 0) DrawPattern(hdc, box.left + 4, box.top + 4, kDot.data(), kDot.size(), ink, ink);
    return;
  }
  FillSysColor(hdc, box, pressed ? COLOR_BTNFACE : COLOR_WINDOW);
  FrameSysColor(hdc, box, look.enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
  if (check == BST_UNCHECKED) return;
  const COLORREF cross = check == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : ink;
  // Both diagonals run from 2 to 10 in the 13 pixel box and cross at 6, which leaves one clear
  // pixel between the cross and the frame. The box passed in must therefore be kBoxSize square.
  for (INT i = 2; i < kBoxSize - 2; ++i) {
    SetPixel(hdc, box.left + i, box.top + i, cross);
    SetPixel(hdc, box.left + i, box.bottom - 1 - i, cross);
  }
}

void DrawCheckOrRadio(HDC hdc, const RECT& client, const ButtonLook& look) {
  FillRect(hdc, &client, look.background);
  const bool box_right = (look.style & BS_LEFTTEXT) != 0;
  const INT top = client.top + (client.bottom - client.top - kBoxSize) / 2;
  const INT box_left = box_right ? client.right - kBoxSize : client.left;
  const INT size =
      ButtonKind(look.style) == BS_RADIOBUTTON || ButtonKind(look.style) == BS_AUTORADIOBUTTON ? 12 : kBoxSize;
  DrawBox(hdc, MakeRect(box_left, top, box_left + size, top + size), look);
  RECT room = box_right ? MakeRect(client.left, client.top, box_left - kTextGap, client.bottom)
                        : MakeRect(client.left + kBoxSize + kTextGap, client.top, client.right, client.bottom);
  DrawFocus(hdc, look, DrawLabel(hdc, look, room, DT_LEFT));
}

void DrawGroupBox(HDC hdc, const RECT& client, const ButtonLook& look) {
  FillRect(hdc, &client, look.background);
  const INT line = LineHeight(hdc);
  FrameSysColor(hdc, MakeRect(client.left, client.top + line / 2, client.right, client.bottom), COLOR_WINDOWFRAME);
  if (look.text.empty()) return;
  SetBkMode(hdc, OPAQUE);
  RECT text = MakeRect(client.left + 8, client.top, client.right - 8, client.top + line);
  RECT measured = text;
  DrawText(hdc, look.text.c_str(), static_cast<INT>(look.text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  measured.right = static_cast<int16_t>(std::min<INT>(measured.right + 2, text.right));
  measured.left = static_cast<int16_t>(measured.left - 2);
  FillRect(hdc, &measured, look.background);
  if (!look.enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(hdc, TRANSPARENT);
  DrawText(hdc, look.text.c_str(), static_cast<INT>(look.text.size()), &text, DT_SINGLELINE);
}

}  // namespace

// Check boxes and radio buttons, automatic or not, share the default branch, which tells them
// apart again by kind.
void DrawButton(HDC hdc, const RECT& client, const ButtonLook& look) {
  switch (ButtonKind(look.style)) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: DrawPushButton(hdc, client, look); return;
    case BS_GROUPBOX: DrawGroupBox(hdc, client, look); return;
    default: DrawCheckOrRadio(hdc, client, look); return;
  }
}

}  // namespace platform::user::controls
