// The saver's full-screen window: what it holds from its creation to its destruction.
#pragma once

#include "win16/windows.h"

extern HGLOBAL hbmImage;  // the packed DIB read from szFileName; 0 when none was loaded
extern HPALETTE hPal;     // the image's palette; may be 0
extern HGLOBAL hresWave;  // the loaded bounce-sound resource; 0 when not loaded
extern void* lpWave;      // its locked data, played from memory; null when not locked
extern UINT wTimer;       // the running timer's identifier, 0 when none runs

constexpr UINT ID_TIMER = 400;
