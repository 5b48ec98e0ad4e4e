// The saver's settings in its own section of control.ini. Numbers are stored as unsigned
// 16-bit decimal text; the signed settings travel as their 16-bit two's complement.
#include "saver/settings.h"

#include "saver/settings_schema.h"
#include "shell/scrnsave.h"

WORD wElapse;
int16_t xPosInit;
int16_t yPosInit;
int16_t xVelocInit;
int16_t nGravity;
BOOL bSound;
BOOL bPause;
BOOL bPassword;
// Holds a path of up to 119 characters and its terminator; a longer entry is cut when
// GetIniSettings reads it.
char szFileName[120];

const char szSpeedName[6] = "Speed";
const char szXPosName[10] = "xPosition";
const char szYPosName[10] = "yPosition";
const char szXVelocityName[10] = "xVelocity";
const char szGravityName[8] = "Gravity";
const char szSoundName[6] = "Sound";
const char szPauseName[16] = "Pause at bottom";
// A key, despite its name: GetIniSettings looks it up in the section szAppName.
const char szFileSection[9] = "FileName";

namespace {

// The default of each key is its row's in the settings table: -110 (65426) starts the
// image outside the screen's left edge, so that it moves in.
int16_t ReadNumber(LPCSTR szKey, int nSetting) {
  return static_cast<int16_t>(
      GetPrivateProfileInt(szAppName, szKey, static_cast<INT>(aSaverSettings[nSetting].wDefault), szIniFile));
}

BOOL ReadFlag(LPCSTR szKey, int nSetting) { return ReadNumber(szKey, nSetting) != 0 ? TRUE : FALSE; }

}  // namespace

// Must run before GetIniSettings and WriteProfileInt, which take the file name szIniFile from
// here; the key of the password flag, szIsPassword, is loaded here too.
void GetIniEntries() {
  LoadString(hMainInstance, IDS_ISPASSWORD, szIsPassword, sizeof(szIsPassword));
  LoadString(hMainInstance, IDS_INIFILE, szIniFile, sizeof(szIniFile));
  LoadString(hMainInstance, IDS_SCREENSAVER, szScreenSaver, sizeof(szScreenSaver));
  LoadString(hMainInstance, IDS_PASSWORDKEY, szPassword, sizeof(szPassword));
  LoadString(hMainInstance, IDS_DIFFERENTPW, szDifferentPW, sizeof(szDifferentPW));
  LoadString(hMainInstance, IDS_CHANGEPW, szChangePW, sizeof(szChangePW));
  LoadString(hMainInstance, IDS_BADOLDPW, szBadOldPW, sizeof(szBadOldPW));
  LoadString(hMainInstance, IDS_HELPFILE, szHelpFile, sizeof(szHelpFile));
  LoadString(hMainInstance, IDS_NOHELPMEMORY, szNoHelpMemory, sizeof(szNoHelpMemory));
}

void GetIniSettings() {
  wElapse = static_cast<WORD>(ReadNumber(szSpeedName, SETTING_SPEED));
  xPosInit = ReadNumber(szXPosName, SETTING_XPOS);
  yPosInit = ReadNumber(szYPosName, SETTING_YPOS);
  xVelocInit = ReadNumber(szXVelocityName, SETTING_XVELOCITY);
  nGravity = ReadNumber(szGravityName, SETTING_GRAVITY);
  bSound = ReadFlag(szSoundName, SETTING_SOUND);
  bPause = ReadFlag(szPauseName, SETTING_PAUSE);
  bPassword = ReadFlag(szIsPassword, SETTING_PASSWORD);
  GetPrivateProfileString(szAppName, szFileSection, "", szFileName, sizeof(szFileName), szIniFile);
}

// The caller names the section; GetIniSettings finds the value again only if that is szAppName.
void WriteProfileInt(LPCSTR szSection, LPCSTR szKey, int16_t i) {
  char achBuf[40];
  wsprintf(achBuf, "%u", i);
  WritePrivateProfileString(szSection, szKey, achBuf, szIniFile);
}
