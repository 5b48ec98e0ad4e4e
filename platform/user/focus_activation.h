// Activation and keyboard focus as the rest of USER drives them.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Makes the top-level window `hwnd` the active one (0: none, the program is inactive). The
// active window may refuse to lose the activation by answering WM_NCACTIVATE(FALSE) with 0,
// unless `force` (it is going away). Gives whether `hwnd` is now the active window.
bool Activate(HWND hwnd, WPARAM how, bool force);
// A window is being hidden or destroyed: the activation and the focus leave it and what
// lies inside it.
void LeaveWindow(HWND hwnd);
// Another program took the activation (the active window may still refuse to let go of it).
void DeactivateProgram();
// Input arrived while the program was inactive: the host gave it the activation back.
void ReactivateProgram();
void ResetFocusAndActivation();

}  // namespace platform::user
