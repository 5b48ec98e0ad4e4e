#include "dib/dib_internal.h"

void ReportDIBWarning(LPCSTR lpszText) {
  MessageBox(0, lpszText, "Lumidor: Warnung", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}
