/*
 * Shows a text in a task-modal warning box, blocking until it is dismissed.
 */
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

void ReportDIBWarning(LPCSTR lpszText) {
  MessageBox(0, lpszText, kDIBWarningCaption, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}
