// The table of dialogs, keyed by their windows.
#include <map>

#include "user/dialog_state.h"

namespace platform::user {
namespace {

std::map<HWND, DialogState>& Dialogs() {
  static std::map<HWND, DialogState> dialogs;
  return dialogs;
}

}  // namespace

DialogState* FindDialog(HWND hwnd) {
  const auto found = Dialogs().find(hwnd);
  return found != Dialogs().end() ? &found->second : nullptr;
}

DialogState& AddDialog(HWND hwnd) { return Dialogs()[hwnd] = DialogState{}; }

void RemoveDialog(HWND hwnd) { Dialogs().erase(hwnd); }

void ResetDialogs() { Dialogs().clear(); }

}  // namespace platform::user
