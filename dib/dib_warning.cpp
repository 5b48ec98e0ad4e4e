/*
 * Passes warning texts to an optional hook, then a box.
 */
#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

DIBWARNINGPROC lpfnDIBWarning;

void ReportDIBWarning(LPCSTR lpszText) {
  if (lpfnDIBWarning != nullptr) lpfnDIBWarning(lpszText);
  // With no owner window, MB_TASKMODAL disables the task's top-level windows.
  MessageBox(0, lpszText, kDIBWarningCaption, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}
