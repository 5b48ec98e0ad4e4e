// The message queue: PostMessage, SendMessage, GetMessage, PeekMessage, DispatchMessage,
// PostQuitMessage, RegisterWindowMessage, GetMessagePos, GetMessageTime.
//
// GetMessage takes, in this order: posted messages, input, the quit message, WM_PAINT for a
// window that needs painting, WM_TIMER for an expired timer. With none of them it shows the
// screen and asks the host to wait for input or the next timer.
#include "user/message_queue.h"

#include <deque>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/profile_actions.h"
#include "platform/run_state.h"
#include "platform/screen.h"
#include "platform/text_encoding.h"
#include "user/cursor.h"
#include "user/desktop_windows.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/profile_action_end.h"
#include "user/timer.h"
#include "user/window_lifetime.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

// Posted messages and input sit in separate queues so that TakeMessage can exhaust the first
// before it looks at the second. The quit request is a single value, not a queued message: a
// second PostQuitMessage replaces the code of the first.
struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::optional<int> quit_code;
  std::optional<int> forced_exit_code;
  // Written by Take on removal only; GetMessagePos and GetMessageTime answer from it.
  MSG last_taken{};
  std::vector<std::string> registered;  // message 0xC000 + index
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

constexpr UINT kFirstRegisteredMessage = 0xC000;

// Copies the oldest message that passes the filter; those it skips keep their place. Erasing
// invalidates the iterator, so the function must return straight after.
bool TakeFrom(std::deque<MSG>& messages, MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = messages.begin(); it != messages.end(); ++it) {
    if (!PassesFilter(*it, filter, first, last)) continue;
    *msg = *it;
    if (remove) messages.erase(it);
    return true;
  }
  return false;
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Stops at the first source that has a match. The order of these steps is the priority of the
// messages.
bool TakeMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  Queue& queue = TheQueue();
  if (TakeFrom(queue.posted, msg, filter, first, last, remove)) return true;
  // Runs before the input is searched, so that a move it queues is found in this same look.
  DeliverPendingMouseMove();
  if (TakeFrom(queue.input, msg, filter, first, last, remove)) {
    // Only on removal: a message peeked at and left in the queue would otherwise set the cursor
    // again at each look.
    if (remove && IsMouseMessage(msg->message)) SendSetCursor(*msg);
    return true;
  }
  // The window filter is not consulted, only the range: a GetMessage limited to the key messages
  // leaves the quit pending for a later call.
  if (queue.quit_code && InRange(WM_QUIT, first, last)) {
    *msg = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(*queue.quit_code), 0);
    if (remove) queue.quit_code.reset();
    return true;
  }
  // There is no `remove` to pass: WM_PAINT is made from the window's update region and comes again
  // until BeginPaint or ValidateRect empties that region.
  if (TakePaintMessage(msg, filter, first, last)) return true;
  ExpireTimers(host::Current().now_ms());
  return TakeTimerMessage(msg, filter, first, last, remove);
}

void Translate(const host::WaitResult& result) {
  switch (result.kind) {
    case host::WaitResult::Kind::event: TranslateInputEvent(result.event); break;
    case host::WaitResult::Kind::timeout: break;  // a timer may be due: the next look at the queue finds it
    case host::WaitResult::Kind::end: EndRun(result.exit_code); break;
  }
}

// Nothing to do: show what was drawn and let the host wait for input or the next timer.
void WaitForHost() {
  ArrangeHostWindows();
  PresentScreen();
  const std::optional<uint64_t> due = NextTimerDue();
  if (due && *due <= host::Current().now_ms()) return;
  Translate(host::Current().wait(due));
}

// Input that has already arrived, without waiting for more.
void PollHost() {
  ArrangeHostWindows();
  PresentScreen();
  Translate(host::Current().wait(host::Current().now_ms()));
}

// A peek that removes nothing leaves last_taken alone, so the position and time still belong to
// the last message really taken.
bool Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  if (!TakeMessage(msg, filter, first, last, remove)) return false;
  if (remove) TheQueue().last_taken = *msg;
  return true;
}

}  // namespace

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(host::Current().now_ms()), CursorPosition()};
}

void QueueInput(const MSG& msg) { TheQueue().input.push_back(msg); }

// Goes to the front, so two calls in a row come out reversed: after A and then B, B is taken
// first.
void PostNext(const MSG& msg) { TheQueue().posted.push_front(msg); }

void DropMessagesFor(HWND hwnd) {
  std::erase_if(TheQueue().posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
  std::erase_if(TheQueue().input, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

// The first exit code stands. It is stored before the windows are destroyed, so that a GetMessage
// or a second EndRun reached during the destruction already finds it.
void EndRun(int exit_code) {
  if (TheQueue().forced_exit_code) return;
  TheQueue().forced_exit_code = exit_code;
  DestroyTopLevelWindows();
}

void ResetMessageQueue() {
  std::vector<std::string> registered = std::move(TheQueue().registered);
  // This clears a forced exit too, so GetMessage works normally again afterwards.
  TheQueue() = Queue{};
  TheQueue().registered = std::move(registered);  // registered numbers last as long as the system
}

bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool PassesFilter(const MSG& msg, HWND filter, UINT first, UINT last) {
  if (filter != 0 && !IsSelfOrAncestor(filter, msg.hwnd)) return false;
  return InRange(msg.message, first, last);
}

}  // namespace platform::user

namespace platform {

std::optional<int> ForcedExitCode() { return user::TheQueue().forced_exit_code; }

}  // namespace platform

using namespace platform::user;

// Calls the procedure directly, past the queue. The procedure may destroy its window, so `window`
// must not be used after the call.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = FindWindow(hWnd);
  if (window == nullptr) return 0;
  return window->procedure(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hWnd != 0 && FindWindow(hWnd) == nullptr) return FALSE;
  TheQueue().posted.push_back(MakeMessage(hWnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(INT exitCode) { TheQueue().quit_code = exitCode; }

// Asking for the next message ends the action that the last one began: what it wrote to
// profile files is stored now, and the message taken begins the next.
BOOL GetMessage(LPMSG msg, HWND hWnd, UINT first, UINT last) {
  EndProfileActionTellingUser(0);
  MSG taken{};
  for (;;) {
    if (const auto code = platform::ForcedExitCode()) {
      taken = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(*code), 0);
      break;
    }
    if (Take(&taken, hWnd, first, last, true)) break;
    WaitForHost();
  }
  if (msg != nullptr) *msg = taken;
  if (taken.message != WM_QUIT) platform::BeginProfileAction();
  return taken.message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT first, UINT last, UINT remove) {
  EndProfileActionTellingUser(0);
  MSG taken{};
  if (const auto code = platform::ForcedExitCode()) {
    taken = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(*code), 0);
  } else if (!Take(&taken, hWnd, first, last, remove & PM_REMOVE)) {
    PollHost();
    if (!Take(&taken, hWnd, first, last, remove & PM_REMOVE)) return FALSE;
  }
  if (msg != nullptr) *msg = taken;
  if (taken.message != WM_QUIT) platform::BeginProfileAction();
  return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // lParam is called only if it is a known timer procedure; otherwise the message goes to the
    // window like any other.
    if (const TIMERPROC procedure = KnownTimerProcedure(msg->lParam)) {
      procedure(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(host::Current().now_ms()));
      return 0;
    }
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessage(LPCSTR name) {
  if (name == nullptr || name[0] == '\0') return 0;
  auto& registered = TheQueue().registered;
  for (std::size_t i = 0; i < registered.size(); ++i)
    if (platform::EqualIgnoringCase(registered[i], name)) return static_cast<UINT>(kFirstRegisteredMessage + i);
  // The numbers end at 0xFFFF, so 0x4000 names fit: the first gets 0xC000, and with the table full
  // a new name gets 0, while known names are still found above.
  if (registered.size() > 0xFFFFu - kFirstRegisteredMessage) return 0;
  registered.emplace_back(name);
  return static_cast<UINT>(kFirstRegisteredMessage + registered.size() - 1);
}

DWORD GetMessagePos() {
  const POINT pt = TheQueue().last_taken.pt;
  // The cast to WORD keeps the bits of a negative coordinate: x = -1 becomes 0xFFFF in the low
  // word.
  return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(TheQueue().last_taken.time); }
