// SetWindowsHook, UnhookWindowsHook, DefHookProc, CallMsgFilter: the chain of message filters
// that modal loops consult. The newest filter is asked first and hands on with DefHookProc.
#include <algorithm>
#include <vector>

#include "platform/user_diagnostics.h"
#include "user/procedure_tables.h"
#include "win16/user.h"

namespace {

std::vector<FARPROC>& MessageFilters() {  // oldest first
  static std::vector<FARPROC> filters;
  return filters;
}

DWORD CallHook(FARPROC hook, INT code, WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<HOOKPROC>(hook)(code, wParam, lParam);
}

}  // namespace

namespace platform {

std::size_t LiveHookCount() { return MessageFilters().size(); }

}  // namespace platform

namespace platform::user {

void ResetHooks() { MessageFilters().clear(); }

}  // namespace platform::user

FARPROC SetWindowsHook(INT filterType, FARPROC hookProc) {
  if (filterType != WH_MSGFILTER || hookProc == nullptr) return nullptr;
  auto& filters = MessageFilters();
  const FARPROC next = filters.empty() ? nullptr : filters.back();
  filters.push_back(hookProc);
  return next;
}

BOOL UnhookWindowsHook(INT filterType, FARPROC hookProc) {
  if (filterType != WH_MSGFILTER) return FALSE;
  auto& filters = MessageFilters();
  const auto it = std::find(filters.rbegin(), filters.rend(), hookProc);
  if (it == filters.rend()) return FALSE;
  filters.erase(std::next(it).base());
  return TRUE;
}

// `nextHook` holds what SetWindowsHook gave its caller; a filter unhooked since is skipped.
DWORD DefHookProc(INT code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  const auto& filters = MessageFilters();
  if (std::find(filters.begin(), filters.end(), *nextHook) == filters.end()) return 0;
  return CallHook(*nextHook, code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, INT code) {
  if (msg == nullptr || MessageFilters().empty()) return FALSE;
  return CallHook(MessageFilters().back(), code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
