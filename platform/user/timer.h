// The timers as the message queue sees them.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/user.h"

namespace platform::user {

// Marks the timers whose time has come; each has at most one WM_TIMER pending.
void ExpireTimers(uint64_t now_ms);
// When the next timer that has nothing pending falls due.
std::optional<uint64_t> NextTimerDue();
// The WM_TIMER of the timer that expired first among those the filter lets through.
bool TakeTimerMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
void KillWindowTimers(HWND hwnd);
// The timer procedure that a WM_TIMER's lParam names, if SetTimer was ever given it: a posted
// WM_TIMER with any other lParam calls nothing.
TIMERPROC KnownTimerProcedure(LPARAM lParam);
void ResetTimers();

}  // namespace platform::user
