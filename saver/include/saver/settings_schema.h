// The saver's settings as one table: each key of its section of control.ini, what the key
// holds, its default, the values a user may give it, the option that sets it for one run
// and its help. The saver reads its settings with these defaults; the start-up code makes
// its one-run options and their help of the same rows.
#pragma once

#include "win16/windows.h"

enum SETTINGKIND {
  SETTING_UNSIGNED,  // a 16-bit number, 0 to 65535
  SETTING_SIGNED,    // a 16-bit number stored as its two's complement
  SETTING_FLAG,      // 0 off, anything else on
  SETTING_TEXT,      // a file name, at most 119 characters
};

struct SAVERSETTING {
  LPCSTR lpszKey;  // the key in the saver's section
  SETTINGKIND nKind;
  WORD wDefault;        // as the file holds it: 65426 stands for -110
  LONG lLow, lHigh;     // what a user may give, in the setting's own sign
  LPCSTR lpszOption;    // the one-run option ("--speed"; a flag's "--no-" form turns it off), or 0
  LPCSTR lpszArgument;  // the option's argument as its help shows it ("MS"), or 0 for a flag
  LPCSTR lpszHelp;
};

// The rows in the order the saver reads the keys.
enum {
  SETTING_SPEED,
  SETTING_XPOS,
  SETTING_YPOS,
  SETTING_XVELOCITY,
  SETTING_GRAVITY,
  SETTING_SOUND,
  SETTING_PAUSE,
  SETTING_PASSWORD,
  SETTING_FILENAME,
  SETTING_COUNT
};
extern const SAVERSETTING aSaverSettings[SETTING_COUNT];

// The default as the setting's own value: -110 for the file's 65426.
LONG SettingDefaultValue(const SAVERSETTING* lpSetting);
