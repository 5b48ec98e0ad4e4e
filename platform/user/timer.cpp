// SetTimer and KillTimer. A timer that expires marks itself pending; its WM_TIMER is made
// when the queue has nothing else, and a timer never has more than one pending, however
// many intervals passed. Expiry times keep to the timer's own rhythm, not to when the
// program got round to its ticks.
#include "user/timer.h"

#include <algorithm>
#include <vector>

#include "host/host.h"
#include "user/message_queue.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

struct Timer {
  HWND hwnd = 0;
  UINT id = 0;
  UINT elapse = 1;
  TIMERPROC procedure = nullptr;
  uint64_t due_ms = 0;
  bool pending = false;
  uint64_t expiry_order = 0;  // pending timers give their messages in the order they expired
};

struct Timers {
  std::vector<Timer> timers;
  uint64_t expiries = 0;
  std::vector<TIMERPROC> procedures;  // every one SetTimer was given
};

Timers& State() {
  static Timers state;
  return state;
}

Timer* FindTimer(HWND hwnd, UINT id) {
  auto& timers = State().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return it == timers.end() ? nullptr : &*it;
}

// Timers without a window get identifiers of their own, never 0 and never one in use.
UINT FreeWindowlessId() {
  for (UINT id = 1; id != 0; ++id)
    if (FindTimer(0, id) == nullptr) return id;
  return 0;
}

}  // namespace

void ExpireTimers(uint64_t now_ms) {
  for (Timer& timer : State().timers) {
    if (timer.due_ms > now_ms) continue;
    if (!timer.pending) {
      timer.pending = true;
      timer.expiry_order = ++State().expiries;
    }
    timer.due_ms += timer.elapse * ((now_ms - timer.due_ms) / timer.elapse + 1);
  }
}

std::optional<uint64_t> NextTimerDue() {
  std::optional<uint64_t> next;
  for (const Timer& timer : State().timers)
    if (!timer.pending && (!next || timer.due_ms < *next)) next = timer.due_ms;
  return next;
}

bool TakeTimerMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  Timer* chosen = nullptr;
  for (Timer& timer : State().timers) {
    if (!timer.pending || (chosen && chosen->expiry_order < timer.expiry_order)) continue;
    if (PassesFilter(MSG{timer.hwnd, WM_TIMER, 0, 0, 0, {}}, filter, first, last)) chosen = &timer;
  }
  if (chosen == nullptr) return false;
  *msg = MakeMessage(chosen->hwnd, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->procedure));
  if (remove) chosen->pending = false;
  return true;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(State().timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

TIMERPROC KnownTimerProcedure(LPARAM lParam) {
  for (TIMERPROC procedure : State().procedures)
    if (reinterpret_cast<LPARAM>(procedure) == lParam) return procedure;
  return nullptr;
}

void ResetTimers() { State() = Timers{}; }

}  // namespace platform::user

namespace platform {

std::size_t LiveTimerCount() { return user::State().timers.size(); }

}  // namespace platform

using namespace platform::user;

UINT SetTimer(HWND hWnd, UINT id, UINT elapse, TIMERPROC timerProc) {
  if (hWnd != 0 && FindWindow(hWnd) == nullptr) return 0;
  if (hWnd == 0 && (id = FreeWindowlessId()) == 0) return 0;
  Timer* timer = FindTimer(hWnd, id);
  if (timer == nullptr) {
    State().timers.push_back(Timer{hWnd, id});
    timer = &State().timers.back();
  }
  timer->elapse = std::max<UINT>(elapse, 1);
  timer->procedure = timerProc;
  auto& procedures = State().procedures;
  if (timerProc != nullptr && std::find(procedures.begin(), procedures.end(), timerProc) == procedures.end())
    procedures.push_back(timerProc);
  timer->due_ms = host::Current().now_ms() + timer->elapse;
  timer->pending = false;
  return id;
}

BOOL KillTimer(HWND hWnd, UINT id) {
  const std::size_t removed =
      std::erase_if(State().timers, [&](const Timer& timer) { return timer.hwnd == hWnd && timer.id == id; });
  return removed != 0;
}
