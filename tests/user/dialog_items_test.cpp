// The calls that reach a dialog's controls by id: texts, numbers, check marks.
#include "tests/user/dialog_test_support.h"

namespace testing_support {
namespace {

// Opens a fresh form for each test, so texts and check marks set by one test don't reach the next.
// The dialog is modeless, which lets a test call the item functions directly without a message
// loop.
class DialogItemsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog_ = OpenModeless(DLG_FORM);
    ASSERT_NE(dialog_, 0);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    DialogTest::TearDown();
  }
  HWND dialog_ = 0;
};

// Numbers are 16 bits wide: 0 to 65535 unsigned, -32768 to 32767 signed. Spaces around the number
// and leading zeros are accepted, while a plus sign, inner spaces or trailing letters make the
// whole text fail with 0. A signed -32768 comes back as its bit pattern, 0x8000.
TEST_F(DialogItemsTest, GetDlgItemIntTakesOnlyWholeNumbersInRange) {
  struct Case {
    const char* text;
    BOOL is_signed;
    UINT value;
    BOOL translated;
  };
  const Case cases[] = {
      {"50", FALSE, 50, TRUE},
      {"-110", TRUE, static_cast<UINT>(-110), TRUE},
      {"-110", FALSE, 0, FALSE},
      {"65535", FALSE, 65535, TRUE},
      {"65536", FALSE, 0, FALSE},
      {"32767", TRUE, 32767, TRUE},
      {"32768", TRUE, 0, FALSE},
      {"-32768", TRUE, 0x8000, TRUE},
      {"-32769", TRUE, 0, FALSE},
      {"  42  ", FALSE, 42, TRUE},
      {"000000000000000000007", TRUE, 7, TRUE},
      {"99999999999999999999999", FALSE, 0, FALSE},
      {"", FALSE, 0, FALSE},
      {"-", TRUE, 0, FALSE},
      {"+5", TRUE, 0, FALSE},
      {"4 2", FALSE, 0, FALSE},
      {"12abc", FALSE, 0, FALSE},
      {"0x10", FALSE, 0, FALSE},
      {"- 5", TRUE, 0, FALSE},
  };
  for (const Case& one : cases) {
    SetDlgItemText(dialog_, ID_AGE, one.text);
    // Neither TRUE nor FALSE, so the check below fails if the call leaves the flag unwritten.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog_, ID_AGE, &translated, one.is_signed), one.value) << "'" << one.text << "'";
    EXPECT_EQ(translated, one.translated) << "'" << one.text << "'";
    EXPECT_EQ(GetDlgItemInt(dialog_, ID_AGE, nullptr, one.is_signed), one.value) << "without the flag";
  }
  // Starts as TRUE so that the FALSE expected for a missing control must have been written by the
  // call.
  BOOL translated = TRUE;
  EXPECT_EQ(GetDlgItemInt(dialog_, 999, &translated, FALSE), 0u);
  EXPECT_FALSE(translated) << "no such control";
}

// The same 16 bits are written in two ways: -110 is 65536 - 110 = 65426 when unsigned, and 32768
// is -32768 when signed. Reading back with the same signedness has to give the value that went in.
TEST_F(DialogItemsTest, SetDlgItemIntWritesSignedOrUnsigned) {
  const struct {
    UINT value;
    BOOL is_signed;
    const char* text;
  } cases[] = {{static_cast<UINT>(-110), TRUE, "-110"},
               {static_cast<UINT>(-110), FALSE, "65426"},
               {0, TRUE, "0"},
               {32768, TRUE, "-32768"},
               {65535, FALSE, "65535"}};
  for (const auto& one : cases) {
    SetDlgItemInt(dialog_, ID_AGE, one.value, one.is_signed);
    char text[16];
    GetDlgItemText(dialog_, ID_AGE, text, sizeof text);
    EXPECT_STREQ(text, one.text);
    EXPECT_EQ(GetDlgItemInt(dialog_, ID_AGE, nullptr, one.is_signed), one.value) << "read back";
  }
}

TEST_F(DialogItemsTest, ItemTextIsCutToTheBufferAndEmptyForAMissingControl) {
  SetDlgItemText(dialog_, ID_NAME, "Lumidor");
  // Five bytes hold four characters and the terminator, so the seven letters are cut to "Lumi" and
  // the count returned leaves the terminator out. The control keeps its full text.
  char text[5] = "xxxx";
  EXPECT_EQ(GetDlgItemText(dialog_, ID_NAME, text, sizeof text), 4);
  EXPECT_STREQ(text, "Lumi");
  EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog_, ID_NAME)), 7);
  // The buffer still holds "Lumi" here, so the next check shows that the call writes to it even
  // when there is no control.
  EXPECT_EQ(GetDlgItemText(dialog_, 999, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  SetDlgItemText(dialog_, 999, "nobody");  // nothing to set, nothing breaks
  EXPECT_EQ(SendDlgItemMessage(dialog_, 999, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dialog_, ID_NAME, WM_GETTEXTLENGTH, 0, 0), 7);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog_, ID_HELP)), ID_HELP);
}

TEST_F(DialogItemsTest, CheckMarksByIdAndRadioGroups) {
  CheckDlgButton(dialog_, ID_SOUND, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_SOUND), BST_CHECKED);
  CheckDlgButton(dialog_, ID_SOUND, BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_SOUND), BST_UNCHECKED);
  // Both ends of the range are checked first, so CheckRadioButton has to clear the two of them as
  // well as check the one in between.
  CheckDlgButton(dialog_, ID_RED, BST_CHECKED);
  CheckDlgButton(dialog_, ID_YELLOW, BST_CHECKED);
  CheckRadioButton(dialog_, ID_RED, ID_YELLOW, ID_GREEN);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_RED), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_GREEN), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_BLUE), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_YELLOW), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_PAUSE), BST_UNCHECKED) << "outside the range, untouched";
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 999), 0u);
}

TEST_F(DialogItemsTest, EnablingAControlTellsItAndADisabledOneLosesTheFocus) {
  const HWND help = GetDlgItem(dialog_, ID_HELP);
  // Help gets the focus first; otherwise disabling it would have no focus to take away.
  SendMessage(dialog_, WM_NEXTDLGCTL, help, TRUE);
  TakeEvents();
  // EnableWindow returns whether the window was disabled before, not whether the call worked.
  // Three calls follow but only two change the state, hence two "enable" events, each with the
  // control's id and its new state.
  EXPECT_FALSE(EnableWindow(help, FALSE)) << "it was enabled";
  EXPECT_NE(GetFocus(), help);
  EXPECT_TRUE(EnableWindow(help, FALSE)) << "already disabled: no change, no message";
  EXPECT_TRUE(EnableWindow(help, TRUE));
  EXPECT_EQ(Only(TakeEvents(), "enable"), (std::vector<std::string>{"enable 109 0", "enable 109 1"}));
}

}  // namespace
}  // namespace testing_support
