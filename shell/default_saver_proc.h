// The default behaviour of the saver window: a hidden cursor, a window that keeps the
// activation, and user input turned into a request to close.
#pragma once

#include "win16/windows.h"

// State of the default procedure for the life of the program.
extern BOOL bMouseStartSet;     // ptMouseStart holds a position
extern POINT ptMouseStart;      // where the cursor was at the first movement counted
extern BOOL bCheckingPassword;  // a close request is under way
extern BOOL bCloseAllowed;      // a close request let the saver close: its WM_CLOSE is posted

// A movement counts as input when it takes the cursor more than this many pixels
// (horizontal plus vertical distance) from where it was first seen.
constexpr int16_t MOUSE_MOVE_THRESHOLD = 3;

constexpr UINT DLG_GETPASSWORD = 2001;

// TRUE when the saver may close: protection is off, or the password prompt accepted.
BOOL fnGetPassword(HWND hWnd);
