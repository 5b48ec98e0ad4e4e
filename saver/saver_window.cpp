#include "saver/saver_window.h"

#include "dib/dib.h"
#include "saver/motion.h"
#include "saver/settings.h"
#include "shell/scrnsave.h"

HGLOBAL hbmImage;
HPALETTE hPal;
HGLOBAL hresWave;
void* lpWave;
UINT wTimer;

namespace {

const char szInfoCaption[] = "Info";
const char szNoBitmap[] =
    "Bitte, w\xE4hlen Sie zun\xE4"
    "chst ein Bitmap aus!";
const char szNotABitmap[] = "Die ausgew\xE4hlte Datei ist keine g\xFCltige Bild-Datei!";

// The motion holds the image's width and height as 16-bit signed numbers (MoveImage), and
// the screen's coordinates are the same: an image of more than 32767 pixels either way
// would move with a negative size, drawn nowhere and blanked wrongly. The library refuses
// it as a format the saver cannot show, before it takes memory for its bits.
const DWORD dwMaxImageSize = 0x7FFF;

// The bounce sound stays loaded and locked while the window lives: it plays from this
// memory in the background.
void LoadBounceSound() {
  const HRSRC hResInfo = FindResource(hMainInstance, "Sound", "WAVE");
  if (hResInfo == 0) {
    return;
  }
  hresWave = LoadResource(hMainInstance, hResInfo);
  if (hresWave != 0) {
    lpWave = LockResource(hresWave);
  }
}

// WM_CREATE: FALSE when the window is to stay black and idle, without a timer.
BOOL StartSaver(HWND hWnd) {
  GetIniEntries();
  GetIniSettings();
  if (lstrcmp(szFileName, "") == 0) {
    MessageBox(hWnd, szNoBitmap, szInfoCaption, MB_OK);
    return FALSE;
  }
  if (IsBMPFile(szFileName) == 0) {
    MessageBox(hWnd, szNotABitmap, szInfoCaption, MB_OK);
    return FALSE;
  }
  hbmImage = ReadDIBWithin(szFileName, dwMaxImageSize, dwMaxImageSize);
  hPal = CreateDIBPalette(hbmImage);  // reports a missing image itself
  if (hbmImage == 0) {
    return FALSE;
  }
  LoadBounceSound();
  wTimer = SetTimer(hWnd, ID_TIMER, wElapse, nullptr);
  xPos = xPosInit;
  yPos = yPosInit;
  return TRUE;
}

void TimerTick(HWND hWnd) {
  if (CountPauseTick() == FALSE) {
    MoveImage(hWnd);
  }
}

void EraseBackground(HWND hWnd, HDC hDC) {
  RECT rc;
  GetClientRect(hWnd, &rc);
  FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// WM_DESTROY: the sound is stopped before the memory it plays from is released.
void StopSaver(HWND hWnd) {
  if (hbmImage != 0) {
    GlobalFree(hbmImage);
  }
  if (wTimer != 0) {
    KillTimer(hWnd, ID_TIMER);
  }
  sndPlaySound(nullptr, 0);
  if (lpWave != nullptr) {
    GlobalUnlock(hresWave);
  }
  if (hresWave != 0) {
    FreeResource(hresWave);
  }
  DeleteObject(hPal);
  // Nothing released is left behind under its old handle.
  hbmImage = 0;
  wTimer = 0;
  lpWave = nullptr;
  hresWave = 0;
  hPal = 0;
}

}  // namespace

LRESULT ScreenSaverProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (StartSaver(hWnd) == FALSE) {
        return 0;
      }
      break;
    case WM_TIMER: TimerTick(hWnd); break;
    case WM_ERASEBKGND: EraseBackground(hWnd, static_cast<HDC>(wParam)); return 0;
    case WM_DESTROY: StopSaver(hWnd); break;
    default: break;
  }
  return DEFSCREENSAVERPROC(hWnd, msg, wParam, lParam);
}
