// Where an action of the program ends, its kept profile writes are stored (profile_actions.h),
// and a file that could not take them is told to the user in a box, never passed over.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Stores the kept writes; a box owned by `owner` (or the active window) for each file that
// failed. Then the next action may begin.
void EndProfileActionTellingUser(HWND owner);

}  // namespace platform::user
