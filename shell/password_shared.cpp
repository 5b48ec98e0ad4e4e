// What the password dialogs share: the module's password state and the comparison of a
// typed password with the stored form.
#include "shell/password_dialogs.h"
#include "shell/password_scramble.h"
#include "shell/scrnsave.h"

char szStoredPW[PW_BUFFER_SIZE];
BOOL bHelpCalled;
BOOL bInvalidBoxUp;
BOOL bInvalidBoxDone;

void ReadStoredPassword(LPSTR buffer) {
  GetPrivateProfileString(szScreenSaver, szPassword, "", buffer, PW_BUFFER_SIZE, szIniFile);
}

BOOL HoldsUnstorableCharacter(LPCSTR lpszText) {
  for (LPCSTR p = lpszText; *p != '\0'; ++p) {
    if (*p == CH_NOTINCODEPAGE) return TRUE;
  }
  return FALSE;
}

// The comparison ignores case, so stored forms that differ only in the case of letters
// match too.
BOOL PasswordMatches(LPSTR typed, LPCSTR stored) {
  if (HoldsUnstorableCharacter(typed)) return FALSE;
  ConvertString(typed);
  return lstrcmpi(typed, stored) == 0 ? TRUE : FALSE;
}
