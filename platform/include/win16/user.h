// USER: message boxes and string resources.
#pragma once

#include "win16/types.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr INT IDOK = 1;
constexpr INT IDCANCEL = 2;
constexpr INT IDYES = 6;
constexpr INT IDNO = 7;

INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

INT LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT bufferSize);
INT wsprintf(LPSTR buffer, LPCSTR format, ...);
INT lstrcmp(LPCSTR first, LPCSTR second);
INT lstrcmpi(LPCSTR first, LPCSTR second);
