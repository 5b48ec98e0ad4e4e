// ResetUserState: USER as at the start of a program, for tests that run many programs in one
// process.
#include "platform/user_diagnostics.h"
#include "user/caret.h"
#include "user/clipboard.h"
#include "user/cursor.h"
#include "user/desktop_windows.h"
#include "user/dialog_state.h"
#include "user/focus_activation.h"
#include "user/input.h"
#include "user/menus.h"
#include "user/message_queue.h"
#include "user/painting.h"
#include "user/procedure_tables.h"
#include "user/timer.h"
#include "user/window_class.h"
#include "user/window_tree.h"

namespace platform {

void ResetUserState() {
  user::ResetCaret();
  user::ResetClipboard();
  user::ResetPainting();
  user::ResetDialogs();
  user::ResetWindows();
  user::ResetMenus();
  user::ResetWindowClasses();
  user::ResetTimers();
  user::ResetMessageQueue();
  user::ResetFocusAndActivation();
  user::ResetInput();
  user::ResetHostWindows();
  user::ResetCursor();
  user::ResetHooks();
  user::ResetProcInstances();
}

}  // namespace platform
