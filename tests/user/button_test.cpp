// The "button" class in a dialog: clicks by mouse and by Space, check boxes, radio groups,
// the pressed look, the default button's border, and what it tells the dialog manager.
#include "tests/user/control_test_support.h"

namespace {

using testing_support::Command;
using testing_support::ControlTest;
using namespace testing_support;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);

// Every test starts with a freshly opened dialog of buttons. Input goes in as mouse and key events
// or as messages; the results are read from the check state, the WM_COMMAND notifications
// collected so far and the pixels drawn.
class ButtonTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Open(DLG_BUTTONS);
  }
  UINT Check(WORD id) const { return IsDlgButtonChecked(dialog_, id); }
  // The notification a click on this control must produce, complete with the window handle, for
  // comparison with TakeCommands.
  Command Clicked(WORD id) const { return {id, Item(id), BN_CLICKED}; }
};

TEST_F(ButtonTest, MouseClickTogglesAnAutomaticCheckBoxAndTellsTheDialog) {
  ClickItem(ID_SOUND);
  EXPECT_EQ(Check(ID_SOUND), BST_CHECKED);
  EXPECT_EQ(TakeCommands(), std::vector<Command>{Clicked(ID_SOUND)});
  ClickItem(ID_SOUND);
  EXPECT_EQ(Check(ID_SOUND), BST_UNCHECKED);
  EXPECT_EQ(GetFocus(), Item(ID_SOUND));
}

TEST_F(ButtonTest, APlainCheckBoxOnlyReportsTheClickAndTheDialogChecksIt) {
  ClickItem(ID_PLAIN_CHECK);
  EXPECT_EQ(Check(ID_PLAIN_CHECK), BST_UNCHECKED);
  EXPECT_EQ(TakeCommands(), std::vector<Command>{Clicked(ID_PLAIN_CHECK)});
  CheckDlgButton(dialog_, ID_PLAIN_CHECK, BST_CHECKED);
  EXPECT_EQ(Check(ID_PLAIN_CHECK), BST_CHECKED);
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonOnRelease) {
  SetFocus(Item(ID_PAUSE));
  Next(Key(VK_SPACE, true));
  // Masked, because the button also has the focus and BM_GETSTATE reports that in the same value.
  EXPECT_EQ(SendMessage(Item(ID_PAUSE), BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // Pressing the key sends nothing yet; a click sent here would reach the dialog twice after the
  // release.
  EXPECT_TRUE(TakeCommands().empty());
  Next(Key(VK_SPACE, false));
  EXPECT_EQ(Check(ID_PAUSE), BST_CHECKED);
  EXPECT_EQ(TakeCommands(), std::vector<Command>{Clicked(ID_PAUSE)});
}

TEST_F(ButtonTest, AReleaseOutsideTheButtonIsNoClick) {
  const POINT inside = CentreOf(ID_HELP);
  Next(MoveTo(inside.x, inside.y));
  MouseButton(true);
  EXPECT_EQ(SendMessage(Item(ID_HELP), BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // 40 pixels below the centre is outside the button. The mouse is still captured, so the button
  // learns of the move and can drop its pressed look.
  Next(MoveTo(inside.x, inside.y + 40));
  EXPECT_EQ(SendMessage(Item(ID_HELP), BM_GETSTATE, 0, 0) & BST_PUSHED, 0u) << "pressed only while over it";
  MouseButton(false);
  EXPECT_TRUE(TakeCommands().empty());
  // The capture must end even when the release is no click, or other windows would get no mouse
  // input.
  EXPECT_EQ(GetCapture(), 0);
  // Coming back before the release makes it a click again.
  Drag(inside, {static_cast<int16_t>(inside.x + 1), inside.y});
  EXPECT_EQ(TakeCommands(), std::vector<Command>{Clicked(ID_HELP)});
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksOnlyTheOthersOfItsGroup) {
  ClickItem(ID_SMALL);
  ClickItem(ID_RED);
  ClickItem(ID_BLUE);
  EXPECT_EQ(Check(ID_RED), BST_UNCHECKED);
  EXPECT_EQ(Check(ID_GREEN), BST_UNCHECKED);
  EXPECT_EQ(Check(ID_BLUE), BST_CHECKED);
  EXPECT_EQ(Check(ID_SMALL), BST_CHECKED) << "another group";
  ClickItem(ID_BLUE);
  EXPECT_EQ(Check(ID_BLUE), BST_CHECKED) << "a second click leaves it checked";
  // Small, red and blue twice: the click on the button already checked is reported too.
  EXPECT_EQ(Only(BN_CLICKED).size(), 4u);
}

TEST_F(ButtonTest, BmClickAndCheckRadioButtonWorkWithoutTheMouse) {
  // BM_CLICK has to do all that a mouse click does, the notification included.
  SendMessage(Item(ID_GREEN), BM_CLICK, 0, 0);
  EXPECT_EQ(Check(ID_GREEN), BST_CHECKED);
  EXPECT_EQ(TakeCommands(), std::vector<Command>{Clicked(ID_GREEN)});
  // The two ids after the dialog bound the range: red is checked and the others from red to blue
  // are cleared.
  CheckRadioButton(dialog_, ID_RED, ID_BLUE, ID_RED);
  EXPECT_EQ(Check(ID_RED), BST_CHECKED);
  EXPECT_EQ(Check(ID_GREEN), BST_UNCHECKED);
}

TEST_F(ButtonTest, AnswersTheDialogManagerByKind) {
  struct Case {
    WORD id;
    UINT code;
  };
  const Case cases[] = {
      {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {ID_HELP, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {ID_RED, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {ID_SOUND, DLGC_BUTTON},
      {ID_GROUP, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(static_cast<UINT>(SendMessage(Item(c.id), WM_GETDLGCODE, 0, 0)), c.code);
  }
  // The answer must follow the current style, not the one at creation, since the default button
  // can change while the dialog is open.
  SendMessage(Item(ID_HELP), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(static_cast<UINT>(SendMessage(Item(ID_HELP), WM_GETDLGCODE, 0, 0)), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, StateMessagesKeepCheckPressAndFocusApart) {
  SendMessage(Item(ID_SOUND), BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(Item(ID_SOUND), BM_SETSTATE, TRUE, 0);
  SetFocus(Item(ID_SOUND));
  // Check, press and focus are separate bits of one value: 1 | 4 | 8. Clearing the press below
  // must leave the check alone.
  EXPECT_EQ(static_cast<UINT>(SendMessage(Item(ID_SOUND), BM_GETSTATE, 0, 0)), BST_CHECKED | BST_PUSHED | BST_FOCUS);
  SendMessage(Item(ID_SOUND), BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(static_cast<UINT>(SendMessage(Item(ID_SOUND), BM_GETCHECK, 0, 0)), BST_CHECKED);
  EXPECT_TRUE(TakeCommands().empty()) << "setting the state is no click";
  SendMessage(Item(IDOK), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(Item(IDOK), BM_GETCHECK, 0, 0), 0) << "a push button has no check";
}

// The default button's border is two pixels of black; a pressed button's upper left edge is
// grey instead of white.
TEST_F(ButtonTest, DefaultAndPressedButtonsLookTheirPart) {
  // Column 1 is the second pixel from the left: still border on the default button, but already
  // the light edge on an ordinary one with its single line.
  EXPECT_EQ(PixelOf(IDOK, 1, 5), kBlack);
  EXPECT_EQ(PixelOf(ID_HELP, 1, 5), kHighlight);
  SendMessage(Item(ID_HELP), BM_SETSTATE, TRUE, 0);
  // Lets the dialog run for a moment so that the button is repainted before its pixel is read.
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_EQ(PixelOf(ID_HELP, 1, 5), kShadow);
}

// The focus shows as dots around the text, the face colour inverted.
TEST_F(ButtonTest, TheFocusedButtonHasADottedRectangle) {
  // Counts the pixels of the inverted face colour: the face is 192 in each channel, and 255 - 192
  // = 63.
  const auto dots = [&](WORD id) {
    RECT rect{};
    GetClientRect(Item(id), &rect);
    int count = 0;
    for (int y = 0; y < rect.bottom; ++y)
      for (int x = 0; x < rect.right; ++x) count += PixelOf(id, x, y) == RGB(63, 63, 63);
    return count;
  };
  // The focus goes elsewhere first, so the count of 0 shows that the colour does not occur in the
  // button without it.
  SetFocus(Item(ID_SOUND));
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_EQ(dots(ID_HELP), 0);
  SetFocus(Item(ID_HELP));
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_GT(dots(ID_HELP), 10);
}

}  // namespace
