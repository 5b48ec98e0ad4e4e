// The program's entry and its two ways of running: the saver, or its configuration dialog.
#pragma once

#include "win16/windows.h"

// What the command tail asks for.
constexpr INT MODE_SAVER = 0;
constexpr INT MODE_CONFIGURE_OWNED = 1;  // owned by the window active when it opens
constexpr INT MODE_CONFIGURE = 2;        // without owner

constexpr UINT DLG_SCRNSAVECONFIGURE = 2003;

extern FARPROC fpMessageFilter;
extern FARPROC _fnNextMsgFilterHookFunc;

// The whole tail decides, without regard to case: "/s" with anything behind it is not
// the saver switch.
INT ScreenSaverMode(LPCSTR lpszCmdLine);

BOOL AppInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, INT nCmdShow, LPSTR lpszCmdLine);
BOOL DoConfigureDialog(HINSTANCE hInstance, BOOL bOwned);

// The message filter: F1 in a dialog box becomes MyHelpMessage at the dialog's
// top-level window.
DWORD HelpMessageFilterHookFunction(INT nCode, WPARAM wParam, LPARAM lParam);
