// COMMDLG: the common open-file dialog.
#pragma once

#include "win16/types.h"

// A hook sees the dialog's messages before the dialog does; what it answers with a value
// other than 0 is done (for WM_CTLCOLOR: the brush).
using LPOFNHOOKPROC = UINT (*)(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME {
  DWORD lStructSize;  // sizeof(OPENFILENAME)
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of description and pattern(s), "*.bmp;*.dib", then an empty string
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1 for the first pair; the chosen pair on return
  LPSTR lpstrFile;     // the initial name in, the chosen path out
  DWORD nMaxFile;      // the size of lpstrFile, its terminating zero included
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  UINT nFileOffset;     // where the name begins in lpstrFile
  UINT nFileExtension;  // where its extension begins, or its terminating zero
  LPCSTR lpstrDefExt;   // given to a name typed without an extension
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The controls of the open-file dialog, as hooks address them.
constexpr INT chx1 = 0x0410;  // read-only check box
constexpr INT stc1 = 0x0440;  // the current directory
constexpr INT stc2 = 0x0441;  // "file type" label
constexpr INT stc3 = 0x0442;  // "file name" label
constexpr INT stc4 = 0x0443;  // "drives" label
constexpr INT lst1 = 0x0460;  // files
constexpr INT lst2 = 0x0461;  // directories
constexpr INT cmb1 = 0x0470;  // file types
constexpr INT cmb2 = 0x0471;  // drives: on this platform the places a user keeps files
constexpr INT edt1 = 0x0480;  // file name

// TRUE once the user chose a file, which then lies in lpstrFile; FALSE when the dialog was
// cancelled or could not open (lpstrFile is left as it was).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
