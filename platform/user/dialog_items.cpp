// GetDlgCtrlID, GetDlgItemText, SetDlgItemText, GetDlgItemInt, SetDlgItemInt,
// SendDlgItemMessage, CheckDlgButton, IsDlgButtonChecked, CheckRadioButton: the calls that
// address a dialog's controls by their ids.
#include <optional>
#include <string>

#include "user/window_tree.h"

namespace platform::user {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole decimal number, blanks around it allowed, "-" in front only for a signed one, and
// within the range of a 16-bit value of that kind; nothing for any other text.
std::optional<long> ParseDialogNumber(const std::string& text, bool is_signed) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const bool negative = is_signed && at < text.size() && text[at] == '-';
  if (negative) ++at;
  const std::size_t digits_start = at;
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > 0xFFFF) return std::nullopt;  // too large for any 16-bit value, and no overflow
  }
  if (at == digits_start) return std::nullopt;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at != text.size()) return std::nullopt;
  if (negative) value = -value;
  const long lowest = is_signed ? -32768 : 0;
  const long highest = is_signed ? 32767 : 65535;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::string WindowTextOf(HWND hwnd) {
  std::string text(static_cast<std::size_t>(std::max<INT>(GetWindowTextLength(hwnd), 0)) + 1, '\0');
  const INT length = GetWindowText(hwnd, text.data(), static_cast<INT>(std::min<std::size_t>(text.size(), 0x7FFF)));
  text.resize(static_cast<std::size_t>(std::max<INT>(length, 0)));
  return text;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

INT GetDlgCtrlID(HWND hWnd) {
  const Window* window = FindWindow(hWnd);
  return window != nullptr ? static_cast<INT>(window->id) : 0;
}

INT GetDlgItemText(HWND hDlg, INT id, LPSTR buffer, INT bufferSize) {
  if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
  const HWND control = GetDlgItem(hDlg, id);
  return control != 0 ? GetWindowText(control, buffer, bufferSize) : 0;
}

void SetDlgItemText(HWND hDlg, INT id, LPCSTR text) {
  if (const HWND control = GetDlgItem(hDlg, id)) SetWindowText(control, text);
}

UINT GetDlgItemInt(HWND hDlg, INT id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  const HWND control = GetDlgItem(hDlg, id);
  if (control == 0) return 0;
  const std::optional<long> value = ParseDialogNumber(WindowTextOf(control), isSigned != FALSE);
  if (!value) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(*value);
}

void SetDlgItemInt(HWND hDlg, INT id, UINT value, BOOL isSigned) {
  const std::string text = isSigned ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
  SetDlgItemText(hDlg, id, text.c_str());
}

LRESULT SendDlgItemMessage(HWND hDlg, INT id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND control = GetDlgItem(hDlg, id);
  return control != 0 ? SendMessage(control, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND hDlg, INT id, UINT check) { SendDlgItemMessage(hDlg, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND hDlg, INT id) {
  return static_cast<UINT>(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}

// Every button with an id from `firstId` to `lastId` is unchecked but `checkId`, which is checked.
void CheckRadioButton(HWND hDlg, INT firstId, INT lastId, INT checkId) {
  const Window* dialog = FindWindow(hDlg);
  if (dialog == nullptr) return;
  const std::vector<HWND> controls = dialog->children;
  for (HWND control : controls) {
    const Window* window = FindWindow(control);
    if (window == nullptr) continue;
    const auto id = static_cast<INT>(window->id);
    if (id < firstId || id > lastId) continue;
    SendMessage(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
