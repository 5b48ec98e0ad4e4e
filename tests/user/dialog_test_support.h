// Dialogs for tests: a module whose resources are the dialogs of dialog_test_templates.rc,
// stand-ins for the controls ("button", "edit", "static") that answer the dialog manager as
// the real ones do and write what happens to them into `events`, and a dialog procedure that
// records its commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/user/user_test_support.h"

namespace testing_support {

constexpr WORD DLG_FORM = 100;
constexpr WORD DLG_EMPTY = 101;
constexpr WORD DLG_ENDS_AT_ONCE = 102;
constexpr WORD DLG_BROKEN_CONTROL = 103;
constexpr WORD ID_NAME = 201;
constexpr WORD ID_AGE = 202;
constexpr WORD ID_SOUND = 206;
constexpr WORD ID_PAUSE = 207;
constexpr WORD ID_RED = 301;
constexpr WORD ID_GREEN = 302;
constexpr WORD ID_BLUE = 303;
constexpr WORD ID_YELLOW = 304;
constexpr WORD ID_HELP = 109;
constexpr WORD ID_HIDDEN = 110;

class DialogTest : public UserTest {
 public:
  // "focus ID", "setsel ID", "style ID N" (BM_SETSTYLE), "click ID" (BM_CLICK), "command ID"
  // (WM_COMMAND to the dialog procedure), "init", "enable ID 0|1".
  static std::vector<std::string> events;
  // The dialog procedure's own answer; nothing: it records, ends on IDOK and IDCANCEL with
  // their ids, and answers WM_INITDIALOG with TRUE.
  static std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> dialog_answer;
  static BOOL RecordingDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void SetUp() override;
  void TearDown() override;
  // The stand-in controls for the dialogs of another module too.
  static void RegisterStandIns(HINSTANCE instance);

  struct KeyPress {
    WPARAM key;
    WPARAM held = 0;  // VK_SHIFT or VK_MENU, held around the key
  };
  // Queues the keys at `at_ms`, in order.
  void QueueKeys(const std::vector<KeyPress>& keys, uint64_t at_ms = 1);
  INT RunDialog(WORD id, HWND owner = 0);
  HWND OpenModeless(WORD id, HWND owner = 0);
  // Hands what the queue holds now to IsDialogMessage and dispatches the rest.
  void PumpDialog(HWND hDlg);
  std::vector<std::string> TakeEvents();
  // The events of one kind ("focus", "command", ...).
  static std::vector<std::string> Only(const std::vector<std::string>& events, const std::string& kind);

  HINSTANCE module_ = 0;
};

}  // namespace testing_support
