// DialogBox. The platform has no dialog manager yet: no dialog can be created, which
// DialogBox reports as Windows does, with -1, after putting nothing on the screen.
#include "win16/user.h"

INT DialogBox(HINSTANCE /*instance*/, LPCSTR /*templateName*/, HWND /*owner*/,
              DLGPROC /*dialogProc*/) {
  return -1;
}
