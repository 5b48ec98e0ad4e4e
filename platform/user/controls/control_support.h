// What the standard controls share: their font, the colours their parent gives them, the
// notifications they send, and their registration. Their colours are the system colours.
#pragma once

#include <string>

#include "user/system_colors.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace platform::user::controls {

// Every control keeps its font in its first window word.
constexpr INT kControlExtraBytes = 2;
HFONT ControlFont(HWND hwnd);
// WM_SETFONT and WM_GETFONT; false for any other message.
bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Selects the control's font into `hdc` and asks the parent for its brush and colours with
// WM_CTLCOLOR of `kind`; the brush is what the control's background is filled with.
HBRUSH PrepareControlDC(HWND hwnd, HDC hdc, WORD kind);
// WM_COMMAND to the parent: wParam the id, lParam MAKELONG(hwnd, code).
void NotifyParent(HWND hwnd, WORD code);

// The width of a vertical scroll bar, and of a combo box's arrow button.
constexpr INT kScrollBarWidth = 17;

std::string WindowTextOf(HWND hwnd);
RECT ClientRectOf(HWND hwnd);
INT LineHeight(HDC hdc);

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
// "listbox", and "ComboLBox", the list a combo box drops down.
void RegisterListBoxClass();
constexpr const char* kDropDownListClass = "ComboLBox";
void RegisterComboBoxClass();

}  // namespace platform::user::controls
