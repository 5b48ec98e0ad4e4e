// The three password dialogs: the change dialog that the configuration dialog opens, the
// prompt that a protected saver shows before it closes, and the notice of a wrong entry.
#pragma once

#include "win16/windows.h"

constexpr UINT DLG_INVALIDPASSWORD = 2002;

// The controls of the dialogs.
constexpr INT ID_OLDPW_LABEL = 100;
constexpr INT ID_NEWPW_LABEL = 101;
constexpr INT ID_CONFIRMPW_LABEL = 102;
constexpr INT ID_OLDPW = 104;
constexpr INT ID_NEWPW = 105;
constexpr INT ID_CONFIRMPW = 106;
constexpr INT ID_PASSWORD = 107;
constexpr INT ID_PWICON = 108;
constexpr INT ID_PWHELP = 109;

// Every password field holds at most 20 characters; every buffer has room for the zero.
constexpr INT PW_MAX_LENGTH = 20;
constexpr INT PW_BUFFER_SIZE = PW_MAX_LENGTH + 1;

// The help topic of the change dialog.
constexpr DWORD PW_HELP_CONTEXT = 9000;

extern char szStoredPW[PW_BUFFER_SIZE];  // the stored value, read when the change dialog opens
extern BOOL bHelpCalled;                 // help was started by the change dialog
extern BOOL bInvalidBoxUp;               // the wrong-password notice is open above the prompt
extern BOOL bInvalidBoxDone;             // the wrong-password notice is closing

BOOL DlgChangePassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL DlgGetPassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL DlgInvalidPassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Reads the stored value into `buffer` (PW_BUFFER_SIZE bytes), "" when none is set.
void ReadStoredPassword(LPSTR buffer);

// TRUE when the typed password, scrambled, matches `stored` without regard to case.
// `typed` is scrambled in place. A password with a character that the code page cannot
// hold matches nothing: it is never compared.
BOOL PasswordMatches(LPSTR typed, LPCSTR stored);
// TRUE when the text of a password field holds a character that the code page cannot hold
// (and that would be stored as "?").
BOOL HoldsUnstorableCharacter(LPCSTR lpszText);
