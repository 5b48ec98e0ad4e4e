// Dialogs of the platform's own controls for tests: a module whose resources are the dialogs
// of control_test_templates.rc, a modeless dialog driven through IsDialogMessage by input at
// pixel positions, and a dialog procedure that records each WM_COMMAND.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/live_objects.h"
#include "tests/user/user_test_support.h"

namespace testing_support {

constexpr WORD DLG_BUTTONS = 400;
constexpr WORD DLG_TEXTS = 401;
constexpr WORD DLG_EDITS = 402;
constexpr WORD DLG_LISTS = 403;
constexpr WORD DLG_COMBOS = 404;

constexpr WORD ID_SOUND = 411;
constexpr WORD ID_PAUSE = 412;
constexpr WORD ID_RED = 413;
constexpr WORD ID_GREEN = 414;
constexpr WORD ID_BLUE = 415;
constexpr WORD ID_SMALL = 416;
constexpr WORD ID_LARGE = 417;
constexpr WORD ID_PLAIN_CHECK = 418;
constexpr WORD ID_HELP = 419;
constexpr WORD ID_GROUP = 420;
constexpr WORD ID_LEFT = 431;
constexpr WORD ID_CENTER = 432;
constexpr WORD ID_RIGHT = 433;
constexpr WORD ID_WRAPPED = 434;
constexpr WORD ID_PREFIX = 435;
constexpr WORD ID_NOPREFIX = 436;
constexpr WORD ID_ICON = 437;
constexpr WORD ID_FILES = 451;
constexpr WORD ID_PLAIN_LIST = 452;
constexpr WORD ID_FREE_HEIGHT_LIST = 453;
constexpr WORD ID_KINDS = 461;
constexpr WORD ID_DRIVES = 462;
constexpr WORD ID_NAME = 441;
constexpr WORD ID_SECRET = 442;
constexpr WORD ID_SHORT = 443;
constexpr WORD ID_STARS = 444;

// One WM_COMMAND the dialog procedure got.
struct Command {
  WORD id;
  HWND control;
  WORD code;
  bool operator==(const Command&) const = default;
};
void PrintTo(const Command& command, std::ostream* out);

class ControlTest : public UserTest {
 public:
  static std::vector<Command> commands;
  // The dialog procedure's own answer; nothing: it records commands and answers WM_INITDIALOG
  // with TRUE.
  static std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> dialog_answer;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the dialog modeless and lets it paint.
  HWND Open(WORD id);
  HWND Item(WORD id) const { return GetDlgItem(dialog_, id); }
  // Runs the dialog's messages, through IsDialogMessage, until the clock reaches `at_ms`.
  void RunDialogUntil(uint64_t at_ms);
  // Input happens 1 ms after the last, and is run at once.
  void ClickAt(POINT screen, WPARAM held = 0);
  void ClickItem(WORD id, int dx = 0, int dy = 0);  // from the item's centre
  void Drag(POINT from, POINT to);
  void Press(WPARAM key, WPARAM held = 0);
  void Type(const std::string& text);
  // Types UTF-8 text as the hosts deliver it, one character at a time.
  void TypeUtf8(const std::string& utf8);
  void MouseButton(bool down);
  POINT CentreOf(WORD id) const;
  // The colour of a pixel of an item, at client coordinates.
  COLORREF PixelOf(WORD id, int x, int y) const;
  std::vector<Command> TakeCommands();
  // Only the commands with this notification code.
  std::vector<Command> Only(WORD code);
  std::string TextOf(WORD id) const;

  HINSTANCE module_ = 0;
  HWND dialog_ = 0;
  std::optional<LiveObjects> before_dialog_;  // before the first dialog opened
  uint64_t clock_ms_ = 0;

  // Queues the event 1 ms after the last one and runs the dialog until it has been taken.
  void Next(host::InputEvent event);
};

}  // namespace testing_support
