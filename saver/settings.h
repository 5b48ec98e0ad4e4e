// The saver's settings: its section of control.ini and the globals they are read into.
#pragma once

#include "win16/windows.h"

extern WORD wElapse;
extern int16_t xPosInit;
extern int16_t yPosInit;
extern int16_t xVelocInit;
extern int16_t nGravity;
extern BOOL bSound;
extern BOOL bPause;
extern BOOL bPassword;
extern char szFileName[120];

extern const char szSpeedName[6];
extern const char szXPosName[10];
extern const char szYPosName[10];
extern const char szXVelocityName[10];
extern const char szGravityName[8];
extern const char szSoundName[6];
extern const char szPauseName[16];
extern const char szFileSection[9];

void GetIniEntries();
void GetIniSettings();
void WriteProfileInt(LPCSTR szSection, LPCSTR szKey, int16_t i);
