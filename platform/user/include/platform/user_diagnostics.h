// What USER tells tests about the objects it keeps, so that leaks are caught by tests.
#pragma once

#include <cstddef>

namespace platform {

std::size_t LiveWindowCount();  // the desktop not counted
std::size_t LiveTimerCount();
std::size_t LiveWindowDCCount();  // from GetDC and BeginPaint, not yet released
std::size_t LiveProcInstanceCount();
std::size_t LiveHookCount();
std::size_t LiveCaretCount();  // 0 or 1: there is one caret at most
// Forgets every window, class, timer, hook, queued message and the state of focus, cursor
// and run, as at the start of a program. Windows are forgotten without messages.
void ResetUserState();

}  // namespace platform
