// The keyboard in dialogs: tab stops, groups, mnemonics, the default push button, Return
// and Escape, WM_NEXTDLGCTL and DM_SETDEFID, driven by keys through the host.
#include "tests/user/dialog_test_support.h"

namespace testing_support {
namespace {

using DialogKeyboardTest = DialogTest;

// The dialog is modal, so its keys are queued before it runs and the last one has to end it. Focus
// starts on 201; eight Tabs pass 202, 206, 207, 301, 1, 2 and 109 and wrap to 201, then two
// Shift+Tabs wrap back to 109 and on to 2.
TEST_F(DialogKeyboardTest, TabAndShiftTabGoRoundTheVisibleEnabledTabStops) {
  QueueKeys({{VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB},
             {VK_TAB, VK_SHIFT},
             {VK_TAB, VK_SHIFT},
             {VK_ESCAPE}});
  EXPECT_EQ(RunDialog(DLG_FORM), IDCANCEL);
  const std::vector<std::string> expected{"focus 201", "focus 202", "focus 206", "focus 207", "focus 301", "focus 1",
                                          "focus 2",   "focus 109", "focus 201", "focus 109", "focus 2"};
  EXPECT_EQ(Only(TakeEvents(), "focus"), expected)
      << "the hidden button 110 and the radios without tab stop are skipped";
}

// The first "setsel 201" comes from opening the dialog, before any key: the initial focus selects
// the text just as Tab does. Shift+Tab then selects the text of 201 again.
TEST_F(DialogKeyboardTest, AnEditReachedByTheKeyboardHasItsTextSelected) {
  QueueKeys({{VK_TAB}, {VK_TAB, VK_SHIFT}, {VK_ESCAPE}});
  RunDialog(DLG_FORM);
  EXPECT_EQ(Only(TakeEvents(), "setsel"),
            (std::vector<std::string>{"setsel 201 0-32767", "setsel 202 0-32767", "setsel 201 0-32767"}));
}

// Right and Down both go forward, Left goes back. From 301 the keys reach 302, then 304 past the
// disabled 303, wrap to 301 and wrap back to 304. The events are compared unfiltered, so they also
// fix the order for each step: focus, click, command.
TEST_F(DialogKeyboardTest, ArrowsGoRoundAGroupAndCheckTheRadioButtonsTheyReach) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, ID_RED), TRUE);
  TakeEvents();
  QueueKeys({{VK_RIGHT}, {VK_DOWN}, {VK_RIGHT}, {VK_LEFT}}, 0);
  PumpDialog(hDlg);
  const std::vector<std::string> expected{"focus 302",   "click 302",   "command 302", "focus 304",
                                          "click 304",   "command 304", "focus 301",   "click 301",
                                          "command 301", "focus 304",   "click 304",   "command 304"};
  EXPECT_EQ(TakeEvents(), expected) << "the disabled 303 is passed over; the group ends before OK";
  // The two check boxes form a group of their own: two Rights go from 206 to 207 and wrap back to
  // 206. The lists hold no click, because here an arrow moves only the focus.
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, ID_SOUND), TRUE);
  TakeEvents();
  QueueKeys({{VK_RIGHT}, {VK_RIGHT}}, 0);
  PumpDialog(hDlg);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"focus 207", "focus 206"})) << "check boxes are not pressed";
  DestroyWindow(hDlg);
}

// The form opens with the focus in the name edit, which uses arrows to move its caret. No event at
// all may appear, not even a focus change that is undone later.
TEST_F(DialogKeyboardTest, ArrowsStayWithAControlThatWantsThem) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  TakeEvents();
  QueueKeys({{VK_RIGHT}, {VK_DOWN}}, 0);
  PumpDialog(hDlg);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_NAME));
  DestroyWindow(hDlg);
}

// A style event gives a button's id and 1 when it takes the default look, 0 when it loses it. The
// look follows the focus from OK to Cancel to Help, then returns to OK once an edit has the focus.
// DM_GETDEFID packs the default id in the low word and DC_HASDEFID in the high word, and that id
// stays IDOK throughout.
TEST_F(DialogKeyboardTest, DefaultButtonLookGoesToTheFocusedPushButtonAndBack) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  TakeEvents();
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, IDCANCEL), TRUE);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"focus 2", "style 1 0", "style 2 1"}));
  SendMessage(hDlg, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"focus 109", "style 2 0", "style 109 1"}));
  SendMessage(hDlg, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"setsel 201 0-32767", "focus 201", "style 109 0", "style 1 1"}))
      << "away from the push buttons the default id's button looks the default again";
  EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(IDOK, DC_HASDEFID)))
      << "the default id itself never moved";
  DestroyWindow(hDlg);
}

// Six Tabs from the first edit land on Cancel; one Shift+Tab wraps back to Help. Help's command
// doesn't end the dialog, so that case needs an Escape, which adds "command 2" to its list.
TEST_F(DialogKeyboardTest, ReturnPressesTheFocusedPushButtonElseTheDefault) {
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    INT result;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"in an edit: the default button", {{VK_RETURN}}, IDOK, {"command 1"}},
      {"on Cancel: Cancel",
       {{VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_RETURN}},
       IDCANCEL,
       {"command 2"}},
      {"on Help: Help", {{VK_TAB, VK_SHIFT}, {VK_RETURN}, {VK_ESCAPE}}, IDCANCEL, {"command 109", "command 2"}},
  };
  for (const Case& one : cases) {
    // The clock has moved on during earlier cases, so each case queues its keys from the present
    // time.
    QueueKeys(one.keys, host_.now_ms() + 1);
    EXPECT_EQ(RunDialog(DLG_FORM), one.result) << one.name;
    EXPECT_EQ(Only(TakeEvents(), "command"), one.commands) << one.name;
  }
}

// Ctrl+Esc opens the task list: the dialog hears of it as a system command, and it is no
// Escape that cancels.
TEST_F(DialogKeyboardTest, CtrlEscapeIsTheTaskListKeyNotCancel) {
  std::vector<WPARAM> system_commands;
  dialog_answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
    if (message == WM_SYSCOMMAND) system_commands.push_back(wParam);
    // Without an answer of its own, the dialog goes on to record events as usual.
    return std::nullopt;
  };
  // Return comes second to tell the outcomes apart: had Ctrl+Esc cancelled, the dialog would have
  // ended with IDCANCEL before Return was read.
  QueueKeys({{VK_ESCAPE, VK_CONTROL}, {VK_RETURN}});
  EXPECT_EQ(RunDialog(DLG_FORM), IDOK);
  EXPECT_EQ(Only(TakeEvents(), "command"), (std::vector<std::string>{"command 1"}));
  EXPECT_EQ(system_commands, std::vector<WPARAM>{SC_TASKLIST});
}

// The id is changed during WM_INITDIALOG, before the modal loop reads the queued Return. Unlike a
// focus move, DM_SETDEFID changes the default id itself as well as the look, so Return in the edit
// sends "command 2".
TEST_F(DialogKeyboardTest, DefaultIdCanBeSetAndReturnFollowsIt) {
  dialog_answer = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message != WM_INITDIALOG) return std::nullopt;
    EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(IDOK, DC_HASDEFID)));
    SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(IDCANCEL, DC_HASDEFID)));
    return TRUE;
  };
  QueueKeys({{VK_RETURN}});
  EXPECT_EQ(RunDialog(DLG_FORM), IDCANCEL);
  const std::vector<std::string> events = TakeEvents();
  EXPECT_EQ(Only(events, "style"), (std::vector<std::string>{"style 1 0", "style 2 1"}));
  EXPECT_EQ(Only(events, "command"), (std::vector<std::string>{"command 2"}));
}

// Escape is queued first so that a working Cancel would end the dialog before Return. With no
// default button DM_GETDEFID is 0, without the DC_HASDEFID flag, and Return falls back to IDOK.
TEST_F(DialogKeyboardTest, WithoutADefaultReturnIsOkAndADisabledCancelIgnoresEscape) {
  QueueKeys({{VK_ESCAPE}, {VK_RETURN}});
  dialog_answer = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message == WM_INITDIALOG) {
      EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), 0);
    }
    return std::nullopt;
  };
  EXPECT_EQ(DialogBox(module_, "NO_DEFAULT", 0, RecordingDialogProc), IDOK);
  EXPECT_EQ(Only(TakeEvents(), "command"), (std::vector<std::string>{"command 1"}));
}

// WM_CLOSE becomes the Cancel command only when the Cancel button is enabled: the dialog whose
// Cancel is disabled stays silent, the form sends "command 2".
TEST_F(DialogKeyboardTest, CloseIsCancelUnlessCancelIsDisabled) {
  const HWND form = OpenModeless(DLG_FORM);
  const HWND no_default = CreateDialog(module_, "NO_DEFAULT", 0, RecordingDialogProc);
  TakeEvents();
  SendMessage(no_default, WM_CLOSE, 0, 0);
  EXPECT_TRUE(TakeEvents().empty());
  SendMessage(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"command 2"}));
  DestroyWindow(form);
  DestroyWindow(no_default);
}

TEST_F(DialogKeyboardTest, MnemonicsGiveTheFocusOrPressTheControl) {
  struct Case {
    const char* name;
    KeyPress key;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"a label's letter goes to the edit behind it", {'A', VK_MENU}, {"setsel 202 0-32767", "focus 202"}},
      {"a check box is focused and pressed", {'T', VK_MENU}, {"focus 206", "click 206", "command 206"}},
      {"a push button is pressed where the focus is", {'H', VK_MENU}, {"click 109", "command 109"}},
      {"a disabled radio button is passed over", {'B', VK_MENU}, {}},
      {"a hidden button is passed over", {'V', VK_MENU}, {}},
      {"a letter nobody has", {'Q', VK_MENU}, {}},
  };
  for (const Case& one : cases) {
    // A new dialog for each case puts the focus back in the first edit and clears the check marks,
    // so no case depends on the one before.
    const HWND hDlg = OpenModeless(DLG_FORM);
    TakeEvents();
    QueueKeys({one.key}, host_.now_ms());
    PumpDialog(hDlg);
    std::vector<std::string> events = TakeEvents();
    // Changes of the default look come along with some of these keys and have their own test, so
    // they are left out of the comparison.
    std::erase_if(events, [](const std::string& event) { return event.rfind("style", 0) == 0; });
    EXPECT_EQ(events, one.events) << one.name;
    DestroyWindow(hDlg);
  }
}

// The search starts behind the control with the focus and wraps. From the edit it finds 302, from
// 302 it finds 304, and from 304 it comes round to 302.
TEST_F(DialogKeyboardTest, ALetterUsedTwiceReachesEachInTurn) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  TakeEvents();
  QueueKeys({{'G', VK_MENU}, {'G', VK_MENU}, {'G', VK_MENU}}, host_.now_ms());
  PumpDialog(hDlg);
  EXPECT_EQ(Only(TakeEvents(), "click"), (std::vector<std::string>{"click 302", "click 304", "click 302"}));
  DestroyWindow(hDlg);
}

TEST_F(DialogKeyboardTest, PlainLettersAreMnemonicsOnlyWhereTheControlTakesNoCharacters) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  // The letter goes in as a typed character without Alt, so whether it is text or a mnemonic
  // depends on the control that has the focus.
  Input(host_.now_ms(), [] {
    host::InputEvent typed;
    typed.kind = host::InputEvent::Kind::character;
    typed.text = "p";
    return typed;
  }());
  PumpDialog(hDlg);
  char text[16];
  GetDlgItemText(hDlg, ID_NAME, text, sizeof text);
  EXPECT_STREQ(text, "p") << "an edit takes the letter";
  // The same letter is typed again with a push button focused. It takes no characters, so "p"
  // presses check box 207.
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, ID_HELP), TRUE);
  TakeEvents();
  Input(host_.now_ms(), [] {
    host::InputEvent typed;
    typed.kind = host::InputEvent::Kind::character;
    typed.text = "p";
    return typed;
  }());
  PumpDialog(hDlg);
  EXPECT_EQ(Only(TakeEvents(), "click"), (std::vector<std::string>{"click 207"})) << "a button does not";
  DestroyWindow(hDlg);
}

// These calls build on each other, each starting from the focus the last one left. lParam decides
// how wParam is read: as a direction when FALSE, as a window when TRUE.
TEST_F(DialogKeyboardTest, NextDialogControlInBothForms) {
  const HWND hDlg = OpenModeless(DLG_FORM);
  SendMessage(hDlg, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_AGE)) << "wParam 0: the next tab stop";
  SendMessage(hDlg, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_NAME)) << "wParam not 0: the previous one";
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, IDOK), TRUE);
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK)) << "lParam TRUE: the control in wParam";
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, ID_GREEN), TRUE);
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_GREEN)) << "any control, tab stop or not";
  DestroyWindow(hDlg);
}

// The dialog has to remember its focused control when it loses activation. ID_PAUSE isn't the
// control that gets the focus on opening, so a dialog that merely started over would fail here.
TEST_F(DialogKeyboardTest, FocusComesBackToItsControlWhenTheDialogIsActivatedAgain) {
  const HWND other = Create(WS_POPUP | WS_VISIBLE, 500, 400, 50, 50);
  const HWND hDlg = OpenModeless(DLG_FORM);
  SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, ID_PAUSE), TRUE);
  SetActiveWindow(other);
  EXPECT_EQ(GetFocus(), other);
  SetActiveWindow(hDlg);
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_PAUSE));
  DestroyWindow(hDlg);
  DestroyWindow(other);
}

TEST_F(DialogKeyboardTest, IsDialogMessageLeavesOtherWindowsMessagesAlone) {
  const HWND other = Create(WS_POPUP | WS_VISIBLE, 500, 400, 50, 50);
  const HWND hDlg = OpenModeless(DLG_FORM);
  // The message is built by hand and not taken from the queue. Only its window changes between the
  // two calls: FALSE leaves it to the caller to dispatch, TRUE means the dialog has used it, here
  // to move the focus.
  MSG msg{other, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(IsDialogMessage(hDlg, &msg));
  msg.hwnd = GetDlgItem(hDlg, ID_NAME);
  EXPECT_TRUE(IsDialogMessage(hDlg, &msg));
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_AGE));
  DestroyWindow(hDlg);
  DestroyWindow(other);
}

TEST_F(DialogKeyboardTest, AltSpaceOpensADialogsSystemMenuWhoseGreyedCloseCannotEndIt) {
  // A password prompt greys Close: Alt+Space, Down to "Schließen" and Return choose nothing,
  // Escape leaves the menu, and the dialog's own Return ends it with OK.
  dialog_answer = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message != WM_INITDIALOG) return std::nullopt;
    // GetSystemMenu with FALSE gives the dialog's own copy of the menu, so the greying goes away
    // with this dialog and the second run starts with Close enabled.
    EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
    return TRUE;
  };
  // The IDOK below proves that Close did nothing, since choosing it would have ended the dialog
  // with IDCANCEL before the last two keys.
  QueueKeys({{VK_SPACE, VK_MENU}, {VK_DOWN}, {VK_RETURN}, {VK_ESCAPE}, {VK_RETURN}});
  EXPECT_EQ(RunDialog(DLG_FORM), IDOK);

  // With the menu as it was, the same keys close the dialog as Cancel does.
  dialog_answer = nullptr;
  QueueKeys({{VK_SPACE, VK_MENU}, {VK_DOWN}, {VK_RETURN}}, host_.now_ms() + 1);
  EXPECT_EQ(RunDialog(DLG_FORM), IDCANCEL);
}

}  // namespace
}  // namespace testing_support
