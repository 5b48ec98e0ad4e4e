// DefWindowProc's handling of the frame and of the system commands that work on it.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Handles a non-client message, with its result; false when the message is not one.
bool DefaultNonClient(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// SC_MOVE, SC_MOUSEMENU and SC_KEYMENU; false for any other command.
bool DefaultFrameCommand(HWND hwnd, WPARAM command);

}  // namespace platform::user
