// How the dialog manager moves the focus among a dialog's controls and finds the default
// push button: for the keyboard interface, WM_NEXTDLGCTL and DM_SETDEFID.
#pragma once

#include "win16/user.h"

namespace platform::user {

// What a control answers to WM_GETDLGCODE, for the message `msg` (or none).
UINT DialogCodeOf(HWND control, const MSG* msg = nullptr);
bool IsPushButtonCode(UINT code);
// The control of the dialog that is `hwnd` or holds it; 0 for none.
HWND DialogChildOf(HWND hDlg, HWND hwnd);
// Gives a control the focus as the keyboard would: an edit's text is selected, and a push
// button with the focus looks like the default button (the default button again otherwise).
void SetDialogFocus(HWND hDlg, HWND control);
// The id of the control that says it is the default push button; 0 for none.
WORD InitialDefaultId(HWND hDlg);
// The default push button's look goes to the focused push button, else to the default id's.
void ShowDefaultButton(HWND hDlg);
// The dialog's keyboard interface for a message taken from the queue: true when the message
// was meant for the dialog and has been handled (dispatched, if nothing else).
bool HandleDialogMessage(HWND hDlg, const MSG& msg);
// The control whose "&" letter is `character`, pressed or given the focus; false for none.
bool PressMnemonic(HWND hDlg, BYTE character);

}  // namespace platform::user
