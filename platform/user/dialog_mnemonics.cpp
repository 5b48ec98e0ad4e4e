// Mnemonics: the letter behind "&" in a control's text. Its key gives that control the focus
// and presses it when it is a button; a static's letter goes to the control that follows it.
// Hidden and disabled controls are passed over, and so are statics with SS_NOPREFIX.
#include <vector>

#include "platform/text_encoding.h"
#include "user/dialog_navigation.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

BYTE CaseFolded(BYTE character) { return static_cast<BYTE>(FoldCase(static_cast<char>(character))); }

// The letter after a single "&" ("&&" stands for the ampersand itself), case-folded; 0 for none.
BYTE MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return CaseFolded(static_cast<BYTE>(text[i + 1]));
    ++i;
  }
  return 0;
}

bool CanBePressed(const Window& window) { return (window.style & WS_VISIBLE) && !(window.style & WS_DISABLED); }

bool HasMnemonic(HWND control, BYTE folded) {
  const Window* window = FindWindow(control);
  if (window == nullptr || !CanBePressed(*window)) return false;
  const UINT code = DialogCodeOf(control);
  if ((code & DLGC_STATIC) && (window->style & SS_NOPREFIX) && !(code & DLGC_BUTTON)) return false;
  return MnemonicOf(window->text) == folded;
}

// A static's mnemonic belongs to the next control that can take the focus.
HWND ControlBehindStatic(const std::vector<HWND>& controls, std::size_t at) {
  for (std::size_t i = at + 1; i < controls.size(); ++i) {
    const Window* window = FindWindow(controls[i]);
    if (!CanBePressed(*window)) continue;
    if (DialogCodeOf(controls[i]) & DLGC_STATIC) continue;
    return controls[i];
  }
  return 0;
}

void Press(HWND hDlg, HWND control) {
  const UINT code = DialogCodeOf(control);
  if (!(code & DLGC_BUTTON)) return SetDialogFocus(hDlg, control);
  if (!IsPushButtonCode(code)) SetDialogFocus(hDlg, control);
  SendMessage(control, BM_CLICK, 0, 0);
}

}  // namespace

bool PressMnemonic(HWND hDlg, BYTE character) {
  const Window* dialog = FindWindow(hDlg);
  if (dialog == nullptr || dialog->children.empty()) return false;
  const BYTE folded = CaseFolded(character);
  const std::vector<HWND> controls = dialog->children;
  // The search starts behind the focus, so that a letter used twice reaches each in turn.
  const HWND focus = DialogChildOf(hDlg, GetFocus());
  std::size_t start = 0;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == focus) start = i + 1;
  for (std::size_t step = 0; step < controls.size(); ++step) {
    const std::size_t at = (start + step) % controls.size();
    if (!HasMnemonic(controls[at], folded)) continue;
    HWND target = controls[at];
    if ((DialogCodeOf(target) & DLGC_STATIC)) target = ControlBehindStatic(controls, at);
    if (target == 0) return false;
    Press(hDlg, target);
    return true;
  }
  return false;
}

}  // namespace platform::user
