// The configuration dialog: the saver's settings shown, edited and stored on OK.
#pragma once

#include "win16/windows.h"

// The controls the dialog procedure works with.
constexpr INT ID_SPEED = 201;
constexpr INT ID_XPOS = 202;
constexpr INT ID_YPOS = 203;
constexpr INT ID_XVELOCITY = 204;
constexpr INT ID_GRAVITY = 205;
constexpr INT ID_SOUND = 206;
constexpr INT ID_PAUSE = 207;
constexpr INT ID_PASSWORDPROTECTED = 208;
constexpr INT ID_SETPASSWORD = 209;
constexpr INT ID_FILEOPEN = 211;

constexpr UINT DLG_CHANGEPASSWORD = 2000;

// Kept while the dialog is open: the set-password button and the OK button.
extern HWND hSetPassword;
extern HWND hIDOK;
