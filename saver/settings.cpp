// The saver's settings in its own section of control.ini. Numbers are stored as unsigned
// 16-bit decimal text; the signed settings travel as their 16-bit two's complement.
#include "saver/settings.h"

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

constexpr INT kDefaultElapse = 50;
constexpr INT kDefaultXPos = static_cast<INT>(65426);  // -110: the image moves in from the left
constexpr INT kDefaultYPos = 0;
constexpr INT kDefaultXVelocity = 5;
constexpr INT kDefaultGravity = 3;

// The cast to 16 signed bits restores the sign lost in the unsigned text: a stored 65426 comes
// back as 65426 - 65536 = -110. A missing key gives nDefault.
int16_t ReadNumber(LPCSTR szKey, INT nDefault) {
  return static_cast<int16_t>(GetPrivateProfileInt(szAppName, szKey, nDefault, szIniFile));
}

BOOL ReadFlag(LPCSTR szKey, INT nDefault) { return ReadNumber(szKey, nDefault) != 0 ? TRUE : FALSE; }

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
  // The way through a signed number loses nothing: 40000 becomes -25536 and, as a WORD, 40000
  // again.
  wElapse = static_cast<WORD>(ReadNumber(szSpeedName, kDefaultElapse));
  xPosInit = ReadNumber(szXPosName, kDefaultXPos);
  yPosInit = ReadNumber(szYPosName, kDefaultYPos);
  xVelocInit = ReadNumber(szXVelocityName, kDefaultXVelocity);
  nGravity = ReadNumber(szGravityName, kDefaultGravity);
  bSound = ReadFlag(szSoundName, TRUE);
  bPause = ReadFlag(szPauseName, TRUE);
  // fnGetPassword reads this same entry afresh when the saver is asked to close, so the two must
  // agree on key and default.
  bPassword = ReadFlag(szIsPassword, FALSE);
  GetPrivateProfileString(szAppName, szFileSection, "", szFileName, sizeof(szFileName), szIniFile);
}

// The caller names the section; GetIniSettings finds the value again only if that is szAppName.
void WriteProfileInt(LPCSTR szSection, LPCSTR szKey, int16_t i) {
  char achBuf[40];
  wsprintf(achBuf, "%u", i);
  WritePrivateProfileString(szSection, szKey, achBuf, szIniFile);
}
