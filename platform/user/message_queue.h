// The program's message queue as the other parts of USER feed it.
#pragma once

#include "win16/user.h"

namespace platform::user {

// A message stamped with the host's time and the cursor position.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Input messages come after the posted ones.
void QueueInput(const MSG& msg);
// Posted messages for a window that is going away are dropped with it.
void DropMessagesFor(HWND hwnd);
// The host has ended the run: the program's windows are destroyed and GetMessage gives FALSE
// from now on.
void EndRun(int exit_code);
void ResetMessageQueue();

}  // namespace platform::user

namespace platform::user {

// Whether a message passes the window and range filter of GetMessage and PeekMessage: any
// window for 0, else that window and its descendants; any message for the range 0, 0.
bool PassesFilter(const MSG& msg, HWND filter, UINT first, UINT last);
bool InRange(UINT message, UINT first, UINT last);

}  // namespace platform::user

namespace platform::user {

// A message taken before every other posted one (the characters TranslateMessage makes).
void PostNext(const MSG& msg);

}  // namespace platform::user
