// The caret as the rest of USER sees it.
#pragma once

#include "win16/user.h"

namespace platform::user {

// The caret goes with its window: destroying the window destroys it.
void DestroyCaretOf(HWND hwnd);
void ResetCaret();

}  // namespace platform::user
