// WinHelp on a platform without a help system: no request can be carried out, and the
// caller is told so by FALSE.
#include "win16/user.h"

BOOL WinHelp(HWND /*hWnd*/, LPCSTR /*helpFile*/, UINT /*command*/, DWORD /*data*/) { return FALSE; }
