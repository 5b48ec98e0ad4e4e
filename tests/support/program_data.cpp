/*
 * Puts the globals of the shell and the saver back to zero, so that successive runs in one process
 * start alike. Handles and pointers are overwritten, not released: whatever they still refer to
 * has to be freed before the call.
 */
#include "tests/support/program_data.h"

#include <cstring>

#include "saver/motion.h"
#include "saver/saver_window.h"
#include "saver/settings.h"
#include "shell/default_saver_proc.h"
#include "shell/password_dialogs.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"

namespace testing_support {

void ResetProgramData() {
  hMainWindow = 0;
  std::memset(szAppName, 0, sizeof szAppName);
  MyHelpMessage = 0;
  fpMessageFilter = nullptr;
  _fnNextMsgFilterHookFunc = nullptr;

  xPos = yPos = yVeloc = 0;
  bBottom = 0;
  wBottomCount = 0;

  hbmImage = 0;
  hPal = 0;
  hresWave = 0;
  lpWave = nullptr;
  wTimer = 0;

  bMouseStartSet = 0;
  ptMouseStart = POINT{0, 0};
  bCheckingPassword = 0;
  bCloseAllowed = 0;

  std::memset(szStoredPW, 0, sizeof szStoredPW);
  bHelpCalled = bInvalidBoxUp = bInvalidBoxDone = 0;
}

}  // namespace testing_support
