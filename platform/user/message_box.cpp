// MessageBox: a modal dialog made at run time, sized to its text, centred on the screen.
//
// The host hears of every box first and may answer it unseen (a command-line tool prints its
// boxes and answers OK); otherwise the box is shown and the user answers it. An application-
// modal box disables its owner; a task-modal or system-modal one every top-level window, and
// stays above the topmost ones, so that nothing hides the box that everything waits for.
#include <vector>

#include "host/host.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "user/message_box_layout.h"
#include "user/modal_dialog.h"
#include "user/window_tree.h"
#include "win16/user.h"

namespace platform::user {
namespace {

// Escape and the close command come as IDCANCEL: a box without a Cancel button takes them
// only when OK is its one button.
INT AnswerOfCommand(UINT style, INT id) {
  const std::vector<MessageBoxButton> buttons = ButtonsOfStyle(style);
  for (const MessageBoxButton& button : buttons)
    if (button.id == id) return id;
  if (id == IDCANCEL && buttons.size() == 1 && buttons[0].id == IDOK) return IDOK;
  return 0;
}

void PlaceBox(HWND hDlg, UINT style) {
  RECT rect;
  GetWindowRect(hDlg, &rect);
  const INT width = static_cast<INT>(rect.right - rect.left);
  const INT height = static_cast<INT>(rect.bottom - rect.top);
  MoveWindow(hDlg, static_cast<INT>((GetSystemMetrics(SM_CXSCREEN) - width) / 2),
             static_cast<INT>((GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height, FALSE);
  if (style & (MB_TASKMODAL | MB_SYSTEMMODAL)) {
    FindWindow(hDlg)->ex_style |= WS_EX_TOPMOST;
    BringToTop(hDlg);
  }
}

BOOL MessageBoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto style = static_cast<UINT>(lParam);
      SetWindowLong(hDlg, DWL_USER, static_cast<LONG>(style));
      PlaceBox(hDlg, style);
      // Closing the box is answering Cancel: a box that cannot be cancelled cannot be closed.
      if (AnswerOfCommand(style, IDCANCEL) == 0) EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED);
      SetFocus(GetDlgItem(hDlg, DefaultButtonOfStyle(style)));
      return FALSE;
    }
    case WM_COMMAND: {
      const auto style = static_cast<UINT>(GetWindowLong(hDlg, DWL_USER));
      if (const INT answer = AnswerOfCommand(style, static_cast<INT>(wParam)); answer != 0) EndDialog(hDlg, answer);
      return TRUE;
    }
    default: return FALSE;
  }
}

// The top-level windows that a task-modal box takes the input from, beside its owner, which
// the dialog manager disables itself.
std::vector<HWND> DisableTask(HWND owner) {
  std::vector<HWND> disabled;
  for (const HWND hwnd : std::vector<HWND>(TopLevelWindows())) {
    if (hwnd == owner || !IsWindowEnabled(hwnd)) continue;
    EnableWindow(hwnd, FALSE);
    disabled.push_back(hwnd);
  }
  return disabled;
}

void EnableAgain(const std::vector<HWND>& disabled) {
  for (const HWND hwnd : disabled)
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}

void TraceBox(const Window* owner_window, const host::MessageBoxRequest& request) {
  const trace::Value owner_field = owner_window != nullptr ? trace::Value{request.owner} : trace::Value{nullptr};
  trace::Event("box", {{"owner", owner_field},
                       {"caption", request.caption},
                       {"text", request.text},
                       {"style", static_cast<int64_t>(request.style)}});
}

}  // namespace
}  // namespace platform::user

INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  using namespace platform::user;
  const Window* owner_window = FindWindow(owner);
  const std::string box_text = text != nullptr ? text : "";
  const std::string box_caption = caption != nullptr ? caption : "Error";
  host::MessageBoxRequest request;
  if (owner_window != nullptr) request.owner = platform::Cp1252ToUtf8(ClassOf(*owner_window).name);
  request.text = platform::Cp1252ToUtf8(box_text);
  request.caption = platform::Cp1252ToUtf8(box_caption);
  request.style = style;
  TraceBox(owner_window, request);
  if (const std::optional<int> answer = host::Current().answer_message_box(request)) return static_cast<INT>(*answer);

  const HWND top_owner = owner_window != nullptr ? TopLevelOf(owner) : 0;
  const std::vector<HWND> disabled =
      (style & (MB_TASKMODAL | MB_SYSTEMMODAL)) ? DisableTask(top_owner) : std::vector<HWND>{};
  const INT answer = RunModalDialog(MessageBoxTemplate(box_text, box_caption, style), top_owner, MessageBoxProc,
                                    static_cast<LPARAM>(style));
  EnableAgain(disabled);
  return answer < 0 ? 0 : answer;
}
