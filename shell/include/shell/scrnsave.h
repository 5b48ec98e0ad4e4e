// The contract between the screen saver shell and the saver: the globals that both sides
// share in the program's one data segment, and the routines that each side supplies.
#pragma once

#include "win16/windows.h"

// Set by the shell.
extern HINSTANCE hMainInstance;
extern HWND hMainWindow;
extern char szAppName[40];
extern char szName[40];
extern WORD MyHelpMessage;

// Loaded from the string table by the saver's GetIniEntries.
extern char szIniFile[13];
extern char szIsPassword[22];
extern char szScreenSaver[22];
extern char szPassword[16];
extern char szDifferentPW[255];
extern char szChangePW[30];
extern char szBadOldPW[255];
extern char szHelpFile[13];
extern char szNoHelpMemory[255];

// Supplied by the saver: the saver window's procedure, the configuration dialog's
// procedure, the hook that registers the window classes of that dialog, and the hook of
// its file picker.
LRESULT ScreenSaverProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL ScreenSaverConfigureDialog(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL RegisterDialogClasses(HINSTANCE hInst);
// The open-file dialog's hook: centred on WM_INITDIALOG, and the configuration dialog's
// colours (white fields and lists, light grey elsewhere) on WM_CTLCOLOR.
UINT OpenHook(HWND hwnd, UINT wm, WPARAM wParam, LPARAM lParam);

// Supplied by the shell: the default procedure of the saver window.
LRESULT DEFSCREENSAVERPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The program's entry, called by the platform's start-up code with the command tail.
INT WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow);

// String resources of the module.
constexpr UINT IDS_ISPASSWORD = 1000;
constexpr UINT IDS_INIFILE = 1001;
constexpr UINT IDS_SCREENSAVER = 1002;
constexpr UINT IDS_PASSWORDKEY = 1003;
constexpr UINT IDS_DIFFERENTPW = 1004;
constexpr UINT IDS_CHANGEPW = 1005;
constexpr UINT IDS_BADOLDPW = 1006;
constexpr UINT IDS_APPNAME = 1007;
constexpr UINT IDS_NOHELPMEMORY = 1008;
constexpr UINT IDS_HELPFILE = 1009;
constexpr UINT IDS_UNSTORABLEPW = 1010;  // a password with a character that cannot be stored
