// GetNextDlgTabItem, GetNextDlgGroupItem, and the focus and default push button of a dialog.
//
// A dialog's controls are its children in template order. Tab and Shift+Tab go round the
// visible, enabled controls with WS_TABSTOP; the arrows go round a group: the controls from
// one with WS_GROUP up to the next one with WS_GROUP.
#include "user/dialog_navigation.h"

#include <vector>

#include "user/dialog_state.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

const std::vector<HWND>* ControlsOf(HWND hDlg) {
  const Window* dialog = FindWindow(hDlg);
  return dialog != nullptr ? &dialog->children : nullptr;
}

bool CanTakeFocus(HWND control) {
  const Window* window = FindWindow(control);
  return window != nullptr && (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED);
}

DWORD StyleOf(HWND control) { return FindWindow(control)->style; }

std::ptrdiff_t IndexOf(const std::vector<HWND>& controls, HWND control) {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == control) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// The first control that `wanted` accepts, going round [begin, end) from `from` (exclusive)
// forwards or backwards; `from` itself comes last.
template <typename Wanted>
HWND GoRound(const std::vector<HWND>& controls, std::ptrdiff_t begin, std::ptrdiff_t end, std::ptrdiff_t from,
             bool backwards, Wanted wanted) {
  const std::ptrdiff_t count = end - begin;
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    const std::ptrdiff_t offset = ((from - begin) + (backwards ? -step : step)) % count;
    const HWND candidate = controls[static_cast<std::size_t>(begin + (offset + count) % count)];
    if (wanted(candidate)) return candidate;
  }
  return 0;
}

HWND ControlWithCode(HWND hDlg, UINT code) {
  const std::vector<HWND>* controls = ControlsOf(hDlg);
  if (controls == nullptr) return 0;
  for (HWND control : *controls)
    if (DialogCodeOf(control) & code) return control;
  return 0;
}

}  // namespace

UINT DialogCodeOf(HWND control, const MSG* msg) {
  return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButtonCode(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

HWND DialogChildOf(HWND hDlg, HWND hwnd) {
  for (const Window* window = FindWindow(hwnd); window != nullptr; window = FindWindow(window->parent))
    if (window->parent == hDlg) return window->handle;
  return 0;
}

void ShowDefaultButton(HWND hDlg) {
  const std::vector<HWND>* controls = ControlsOf(hDlg);
  const DialogState* state = FindDialog(hDlg);
  if (controls == nullptr || state == nullptr) return;
  const HWND focus = DialogChildOf(hDlg, GetFocus());
  HWND looks_default = focus != 0 && IsPushButtonCode(DialogCodeOf(focus)) ? focus : 0;
  if (looks_default == 0 && state->default_id != 0) looks_default = GetDlgItem(hDlg, state->default_id);
  // The look leaves the old default button before it reaches the new one.
  const std::vector<HWND> buttons = *controls;  // the buttons' answers may change the dialog
  for (HWND button : buttons)
    if (button != looks_default && (DialogCodeOf(button) & DLGC_DEFPUSHBUTTON))
      SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (looks_default != 0 && (DialogCodeOf(looks_default) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(looks_default, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void SetDialogFocus(HWND hDlg, HWND control) {
  if (FindWindow(control) == nullptr) return;
  if (DialogCodeOf(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
  DialogState* state = FindDialog(hDlg);
  if (state != nullptr) {
    state->saved_focus = control;
    state->moving_focus = true;  // activating the dialog on the way must not move it elsewhere
  }
  SetFocus(control);
  if ((state = FindDialog(hDlg)) != nullptr) state->moving_focus = false;
  ShowDefaultButton(hDlg);
}

// The default id a dialog starts with: the control that says it is the default push button.
WORD InitialDefaultId(HWND hDlg) {
  const HWND button = ControlWithCode(hDlg, DLGC_DEFPUSHBUTTON);
  return button != 0 ? FindWindow(button)->id : 0;
}

}  // namespace platform::user

using namespace platform::user;

// From the first control forwards, or from the last backwards, when `control` is 0; the
// control itself when no other qualifies.
HWND GetNextDlgTabItem(HWND hDlg, HWND control, BOOL previous) {
  const std::vector<HWND>* controls = ControlsOf(hDlg);
  if (controls == nullptr || controls->empty()) return 0;
  const auto count = static_cast<std::ptrdiff_t>(controls->size());
  std::ptrdiff_t from = IndexOf(*controls, DialogChildOf(hDlg, control));
  if (from < 0) from = previous ? 0 : count - 1;
  const HWND next = GoRound(*controls, 0, count, from, previous, [](HWND candidate) {
    return CanTakeFocus(candidate) && (StyleOf(candidate) & WS_TABSTOP);
  });
  return next != 0 ? next : control;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND control, BOOL previous) {
  const std::vector<HWND>* controls = ControlsOf(hDlg);
  if (controls == nullptr) return 0;
  const std::ptrdiff_t at = IndexOf(*controls, DialogChildOf(hDlg, control));
  if (at < 0) return 0;
  std::ptrdiff_t begin = at;
  while (begin > 0 && !(StyleOf((*controls)[static_cast<std::size_t>(begin)]) & WS_GROUP)) --begin;
  std::ptrdiff_t end = at + 1;
  const auto count = static_cast<std::ptrdiff_t>(controls->size());
  while (end < count && !(StyleOf((*controls)[static_cast<std::size_t>(end)]) & WS_GROUP)) ++end;
  const HWND next = GoRound(*controls, begin, end, at, previous, CanTakeFocus);
  return next != 0 ? next : control;
}
