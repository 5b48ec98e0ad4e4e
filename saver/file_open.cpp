// The image file picker: the common open-file dialog with the saver's title, its two file
// types, and a hook that centres it and colours it like the configuration dialog. The
// chosen path lands in szFileName, which only the configuration dialog's OK stores.
#include "saver/file_picker.h"
#include "saver/settings.h"
#include "shell/scrnsave.h"

// Pairs of description and pattern, then an empty string; the rest of the array is zero.
const char szFilterSpec[128] =
    "Bitmap Dateien (*.bmp)\0*.BMP\0"
    "Andere Bild-Dateien (*.*)\0*.*\0";

OPENFILENAME ofn;

namespace {

const char szOpenTitle[] = "Lumidor: Quarle";
const char szDefExt[] = "PIX";

}  // namespace

void FileOpen(HWND hwndOwner) {
  ofn.lStructSize = sizeof(OPENFILENAME);
  ofn.hwndOwner = hwndOwner;
  ofn.lpstrFilter = szFilterSpec;
  ofn.lpstrCustomFilter = nullptr;
  ofn.nMaxCustFilter = 0;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = szFileName;
  ofn.nMaxFile = sizeof(szFileName);
  ofn.lpstrFileTitle = nullptr;
  ofn.nMaxFileTitle = sizeof(szFileName);
  ofn.lpstrInitialDir = nullptr;
  ofn.lpstrTitle = szOpenTitle;
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK;
  ofn.lpstrDefExt = szDefExt;
  ofn.lCustData = 0;
  const FARPROC fpHook = MakeProcInstance(reinterpret_cast<FARPROC>(OpenHook), hMainInstance);
  ofn.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(fpHook);
  ofn.lpTemplateName = nullptr;
  GetOpenFileName(&ofn);  // a cancelled dialog leaves szFileName as it was
  FreeProcInstance(fpHook);
}

UINT OpenHook(HWND hwnd, UINT wm, WPARAM wParam, LPARAM lParam) {
  if (wm == WM_INITDIALOG) {
    cwCenter(hwnd, 0);
    return 0;
  }
  if (wm != WM_CTLCOLOR) {
    return 0;
  }
  const auto hDC = static_cast<HDC>(wParam);
  switch (HIWORD(static_cast<DWORD>(lParam))) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX: SetBkColor(hDC, RGB(255, 255, 255)); return GetStockObject(WHITE_BRUSH);
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
    case CTLCOLOR_SCROLLBAR:
    case CTLCOLOR_STATIC: SetBkColor(hDC, RGB(192, 192, 192)); return GetStockObject(LTGRAY_BRUSH);
    default: return 0;
  }
}
