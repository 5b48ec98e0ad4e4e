// What a message box is made of: its buttons by style, and the dialog template that shows a
// text, an icon and those buttons, sized to the text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user/dialog_template.h"
#include "win16/user.h"

namespace platform::user {

constexpr WORD kMessageTextId = 0xFFFF;
constexpr WORD kMessageIconId = 0xFFFE;

struct MessageBoxButton {
  INT id;
  const char* label;  // with "&" before the mnemonic
};

// The buttons of the style's MB_TYPEMASK bits, in order; a type that is none is MB_OK.
std::vector<MessageBoxButton> ButtonsOfStyle(UINT style);
// The id of the default button that the MB_DEFBUTTON bits choose (the first when there is no
// such button).
INT DefaultButtonOfStyle(UINT style);
// The stock icon of the MB_ICON bits, or nothing.
std::optional<WORD> IconOfStyle(UINT style);

// A template whose text fits in at most five eighths of the screen's width, its lines broken
// between words, with the icon to its left and the buttons in a centred row below.
dialog::DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style);

}  // namespace platform::user
