// The single-line "edit" class in a dialog: typing, moving and selecting by keys and mouse,
// erasing, limits, the clipboard, passwords, notifications and the caret.
#include <cstring>

#include "platform/user_diagnostics.h"
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;

// Drives edit controls in an open dialog by keys, mouse and messages, and compares text,
// selection, notifications and pixels afterwards. The fixture opens the dialog and focuses the
// name field. Focusing also runs the dialog for a moment and drops the notifications, so a test
// starts with an empty record. Selections are pairs of positions between characters, equal when
// there is just a caret. Painting and blinking happen while the dialog runs, so a test that reads
// pixels has to let it run first.
class EditTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Open(DLG_EDITS);
    Focus(ID_NAME);
  }
  void Focus(WORD id) {
    SetFocus(Item(id));
    // Lets the repaint after the change of focus happen, and then the focus notifications are
    // thrown away. A test about those notifications has to call SetFocus itself.
    RunDialogUntil(clock_ms_ + 1);
    TakeCommands();
  }
  std::pair<WORD, WORD> Selection(WORD id) const {
    // EM_GETSEL packs both ends into one value, the start in the low word: a selection from 1 to 3
    // comes back as 0x00030001.
    const auto packed = static_cast<DWORD>(SendMessage(Item(id), EM_GETSEL, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
  }
  void Select(WORD id, WORD start, WORD end) {
    SendMessage(Item(id), EM_SETSEL, 0, static_cast<LPARAM>(MAKELONG(start, end)));
  }
  // The columns of the edit with text in them, as a row of '#' and '.' along the text's middle.
  std::string InkRow(WORD id) const {
    RECT rect{};
    GetClientRect(Item(id), &rect);
    std::string row;
    // Two pixels are left out on each side to keep the frame out of the picture. A column counts
    // as ink as soon as one pixel in it is pure black.
    for (int x = 2; x < rect.right - 2; ++x) {
      bool ink = false;
      for (int y = 2; y < rect.bottom - 2; ++y) ink = ink || PixelOf(id, x, y) == RGB(0, 0, 0);
      row += ink ? '#' : '.';
    }
    return row;
  }
};

TEST_F(EditTest, KeysEditAndMoveTheCaret) {
  struct Step {
    const char* typed;
    WPARAM key;
    WPARAM held;
    const char* text;
    std::pair<WORD, WORD> selection;
  };
  // The steps build on one another, so a row's result is the starting point of the next. Typing
  // "Tag" with 0 to 3 selected, for instance, replaces "alo" and leaves the caret at 3.
  const Step steps[] = {
      {"Hallo", 0, 0, "Hallo", {5, 5}},
      {"", VK_LEFT, 0, "Hallo", {4, 4}},
      {"", VK_BACK, 0, "Halo", {3, 3}},
      {"", VK_HOME, 0, "Halo", {0, 0}},
      {"", VK_DELETE, 0, "alo", {0, 0}},
      {"", VK_RIGHT, VK_SHIFT, "alo", {0, 1}},
      {"", VK_END, VK_SHIFT, "alo", {0, 3}},
      {"Tag", 0, 0, "Tag", {3, 3}},
      {"", VK_HOME, VK_SHIFT, "Tag", {0, 3}},
      {"", VK_RIGHT, 0, "Tag", {3, 3}},  // a selection collapses to its side
      {"", VK_LEFT, VK_SHIFT, "Tag", {2, 3}},
      {"", VK_LEFT, 0, "Tag", {2, 2}},
      {"", VK_BACK, 0, "Tg", {1, 1}},
      {"", VK_HOME, 0, "Tg", {0, 0}},
      {"", VK_BACK, 0, "Tg", {0, 0}},  // nothing before the start
      {"", VK_END, 0, "Tg", {2, 2}},
      {"", VK_DELETE, 0, "Tg", {2, 2}},  // nothing after the end
      {"\xE4\xDF", 0, 0, "Tg\xE4\xDF", {4, 4}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.typed) + " key " + std::to_string(step.key));
    if (step.typed[0] != '\0') Type(step.typed);
    if (step.key != 0) Press(step.key, step.held);
    EXPECT_EQ(TextOf(ID_NAME), step.text);
    EXPECT_EQ(Selection(ID_NAME), step.selection);
  }
}

TEST_F(EditTest, EachChangeIsReportedBeforeAndAfterItShows) {
  Type("a");
  const HWND name = Item(ID_NAME);
  // EN_UPDATE comes before the new text is drawn and EN_CHANGE after it, so their order matters as
  // much as their presence.
  EXPECT_EQ(TakeCommands(), (std::vector<Command>{{ID_NAME, name, EN_UPDATE}, {ID_NAME, name, EN_CHANGE}}));
  Press(VK_LEFT);
  Press(VK_LEFT);  // at the start already
  EXPECT_TRUE(TakeCommands().empty()) << "moving changes nothing";
  Press(VK_BACK);
  EXPECT_TRUE(TakeCommands().empty()) << "nothing to erase";
  SetDlgItemText(dialog_, ID_NAME, "neu");
  EXPECT_EQ(Only(EN_CHANGE).size(), 1u);
}

TEST_F(EditTest, FocusIsReportedAndOwnsTheCaret) {
  Focus(ID_SECRET);
  EXPECT_EQ(platform::LiveCaretCount(), 1u);
  // Plain SetFocus, because the fixture's Focus would drop the very notifications compared below.
  // The field that loses the focus reports first.
  SetFocus(Item(ID_NAME));
  const auto commands = TakeCommands();
  EXPECT_EQ(commands,
            (std::vector<Command>{{ID_SECRET, Item(ID_SECRET), EN_KILLFOCUS}, {ID_NAME, Item(ID_NAME), EN_SETFOCUS}}));
  EXPECT_EQ(platform::LiveCaretCount(), 1u);
  SetFocus(Item(IDOK));
  EXPECT_EQ(platform::LiveCaretCount(), 0u) << "a button has no caret";
}

TEST_F(EditTest, TheCaretBlinks) {
  Type("ab");
  POINT caret{};
  GetCaretPos(&caret);
  const COLORREF first = PixelOf(ID_NAME, caret.x, caret.y + 2);
  // One blink period, with 5 ms to spare, flips the caret once. The second wait flips it back,
  // which tells blinking from a caret that just disappeared.
  RunDialogUntil(clock_ms_ + GetCaretBlinkTime() + 5);
  const COLORREF second = PixelOf(ID_NAME, caret.x, caret.y + 2);
  RunDialogUntil(clock_ms_ + GetCaretBlinkTime() + 5);
  EXPECT_NE(first, second);
  EXPECT_EQ(PixelOf(ID_NAME, caret.x, caret.y + 2), first);
}

TEST_F(EditTest, SelectionMessagesAndReplacing) {
  SetDlgItemText(dialog_, ID_NAME, "Bitmap");
  struct Case {
    WORD start;
    WORD end;
    std::pair<WORD, WORD> selection;
  };
  // "Bitmap" has 6 characters. Ends given in reverse are put in order, 0xFFFF as the end reaches
  // to the end of the text, and positions beyond it are pulled back to 6, so 50 to 60 becomes an
  // empty selection there.
  const Case cases[] = {
      {1, 3, {1, 3}}, {3, 1, {1, 3}}, {0, 0xFFFF, {0, 6}}, {2, 40, {2, 6}}, {50, 60, {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    Select(ID_NAME, c.start, c.end);
    EXPECT_EQ(Selection(ID_NAME), c.selection);
  }
  Select(ID_NAME, 0, 3);
  SendMessage(Item(ID_NAME), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Pix"));
  EXPECT_EQ(TextOf(ID_NAME), "Pixmap");
  EXPECT_EQ(Selection(ID_NAME), (std::pair<WORD, WORD>{3, 3}));
  Select(ID_NAME, 0xFFFF, 0);
  EXPECT_EQ(Selection(ID_NAME), (std::pair<WORD, WORD>{3, 3})) << "a start of -1 takes the selection away";
}

TEST_F(EditTest, TheLimitStopsTypingPastingAndReplacing) {
  SendMessage(Item(ID_NAME), EM_LIMITTEXT, 4, 0);
  Type("abcdef");
  EXPECT_EQ(TextOf(ID_NAME), "abcd");
  // "e" and "f" no longer fit, and each refused character is reported by itself.
  EXPECT_EQ(Only(EN_MAXTEXT).size(), 2u);
  // Replacing "bc" leaves "a" and "d", so the limit of 4 has room for two more: "XY" goes in and
  // "Z" is dropped.
  Select(ID_NAME, 1, 3);
  SendMessage(Item(ID_NAME), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(TextOf(ID_NAME), "aXYd") << "the part that fits";
  SetDlgItemText(dialog_, ID_NAME, "longer than four");
  EXPECT_EQ(TextOf(ID_NAME), "longer than four") << "the program may set more";
}

TEST_F(EditTest, WithoutAutoScrollTheTextStaysInTheWindow) {
  Focus(ID_SHORT);
  Type("WWWWWWWWWWWW");
  const std::string kept = TextOf(ID_SHORT);
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), 12u);
  Type("WWWWWWWWWWWWWWWWWWWW");
  Type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(TextOf(ID_NAME).size(), 0u);
  Focus(ID_NAME);
  Type(std::string(60, 'W'));
  EXPECT_EQ(TextOf(ID_NAME), std::string(60, 'W')) << "ES_AUTOHSCROLL scrolls instead";
  POINT caret{};
  GetCaretPos(&caret);
  RECT client{};
  GetClientRect(Item(ID_NAME), &client);
  EXPECT_LT(caret.x, client.right) << "the caret scrolled into view";
}

TEST_F(EditTest, ClipboardKeysCopyCutAndPaste) {
  Type("Kennwort");
  Press(VK_HOME);
  for (int i = 0; i < 4; ++i) Press(VK_RIGHT, VK_SHIFT);
  Press('C', VK_CONTROL);
  // End takes the selection away, so the paste is appended and does not replace the "Kenn" just
  // copied.
  Press(VK_END);
  Press('V', VK_CONTROL);
  EXPECT_EQ(TextOf(ID_NAME), "KennwortKenn");
  Press(VK_HOME, VK_SHIFT);
  Press(VK_DELETE, VK_SHIFT);
  EXPECT_EQ(TextOf(ID_NAME), "");
  Focus(ID_STARS);
  Press(VK_INSERT, VK_SHIFT);
  EXPECT_EQ(TextOf(ID_STARS), "KennwortKenn");
  // Cutting "Ke" leaves "nnwortKenn", and pasting it at the end gives "nnwortKennKe". The copy of
  // "nnwo" further down then adds four more characters in the same way.
  Select(ID_STARS, 0, 2);
  Press('X', VK_CONTROL);
  Press(VK_END);
  Press(VK_INSERT, VK_SHIFT);
  EXPECT_EQ(TextOf(ID_STARS), "nnwortKennKe");
  Select(ID_STARS, 0, 4);
  Press(VK_INSERT, VK_CONTROL);
  Press(VK_END);
  Press('V', VK_CONTROL);
  EXPECT_EQ(TextOf(ID_STARS), "nnwortKennKennwo");
}

TEST_F(EditTest, APasteTakesTheFirstLineOnly) {
  ASSERT_TRUE(OpenClipboard(dialog_));
  EmptyClipboard();
  const char text[] = "eins\r\nzwei";
  // The size includes the terminating zero, by which CF_TEXT marks the end of the text.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  // From here on the block belongs to the clipboard, so the test does not free it.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  Press('V', VK_CONTROL);
  EXPECT_EQ(TextOf(ID_NAME), "eins");
}

TEST_F(EditTest, TheClipboardIsTheDesktopsInUtf8) {
  // The literal is split so that the "e" is not taken as another digit of the escape \xDF.
  Type(
      "Gr\xFC\xDF"
      "e");
  Press(VK_HOME, VK_SHIFT);
  Press('C', VK_CONTROL);
  EXPECT_EQ(host_.clipboard_text(),
            "Gr\xC3\xBC\xC3\x9F"
            "e")
      << "copied out as UTF-8";
  Focus(ID_STARS);
  Press('V', VK_CONTROL);
  EXPECT_EQ(TextOf(ID_STARS),
            "Gr\xFC\xDF"
            "e");
  host_.put_clipboard_text("Ma\xC3\x9F \xE2\x86\x92 \xE2\x82\xAC");  // another program copies "Maß → €"
  // Selects what was pasted before, so the next paste replaces it and the whole text can be
  // compared.
  Press(VK_HOME, VK_SHIFT);
  Press('V', VK_CONTROL);
  EXPECT_EQ(TextOf(ID_STARS), "Ma\xDF ? \x80") << "in Windows-1252, '?' for what it lacks";
  EXPECT_EQ(host_.clipboard_text(), "Ma\xC3\x9F \xE2\x86\x92 \xE2\x82\xAC") << "a paste leaves the desktop's as it was";
}

TEST_F(EditTest, APasswordShowsStarsAndGivesNothingToTheClipboard) {
  Focus(ID_STARS);
  // Three real stars in an ordinary edit serve as the reference picture for a password of three
  // characters.
  Type("***");
  Focus(ID_SECRET);
  Type("abc");
  EXPECT_EQ(TextOf(ID_SECRET), "abc");
  Focus(ID_NAME);  // no caret or selection in either
  EXPECT_EQ(InkRow(ID_SECRET), InkRow(ID_STARS));
  // Two empty rows would be equal as well, so this makes sure that something was drawn.
  EXPECT_NE(InkRow(ID_SECRET).find('#'), std::string::npos);
  Focus(ID_SECRET);
  Select(ID_SECRET, 0, 3);
  Press('C', VK_CONTROL);
  Press('X', VK_CONTROL);
  Press(VK_DELETE, VK_SHIFT);
  EXPECT_EQ(TextOf(ID_SECRET), "abc") << "nothing was cut";
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// "п" (U+043F) and "中" (U+4E2D) are not in Windows-1252. An ordinary edit shows them as '?';
// a password keeps them apart from a typed '?', typed or pasted, so they can be refused.
TEST_F(EditTest, APasswordKeepsWhatTheCodePageLacksApartFromAQuestionMark) {
  // Seven bytes for four characters, of one, two, one and three bytes. Counting bytes would give a
  // longer text than the four places expected below.
  const std::string typed = "a\xD0\xBF?\xE4\xB8\xAD";
  const struct {
    WORD id;
    std::string held;
  } cases[] = {
      {ID_NAME, "a???"},
      {ID_SECRET, std::string("a") + CH_NOTINCODEPAGE + "?" + CH_NOTINCODEPAGE},
  };
  for (const auto& c : cases) {
    Focus(c.id);
    TypeUtf8(typed);
    EXPECT_EQ(TextOf(c.id), c.held) << "typed into " << c.id;
    host_.put_clipboard_text(typed);  // another program copies it
    // Everything typed is selected first, so the paste replaces it and the same expected text
    // serves both ways in.
    Select(c.id, 0, 0xFFFF);
    Press('V', VK_CONTROL);
    EXPECT_EQ(TextOf(c.id), c.held) << "pasted into " << c.id;
  }
}

TEST_F(EditTest, AMouseDragSelectsAndAClickPlacesTheCaret) {
  Type("Bitmap waehlen");
  RECT rect{};
  GetWindowRect(Item(ID_NAME), &rect);
  // Gives a screen point `x` pixels from the left edge of the name field, whichever field has the
  // focus, and 6 pixels down, level with the text.
  const auto at = [&](int x) { return POINT{static_cast<int16_t>(rect.left + x), static_cast<int16_t>(rect.top + 6)}; };
  // The drag ends 3 pixels before the right edge, beyond the last of the 14 characters, so it
  // selects up to the end of the text.
  Drag(at(2), at(rect.right - rect.left - 3));
  EXPECT_EQ(Selection(ID_NAME), (std::pair<WORD, WORD>{0, 14}));
  ClickAt(at(2));
  EXPECT_EQ(Selection(ID_NAME), (std::pair<WORD, WORD>{0, 0}));
  ClickAt(at(rect.right - rect.left - 3), VK_SHIFT);
  EXPECT_EQ(Selection(ID_NAME), (std::pair<WORD, WORD>{0, 14})) << "Shift extends";
  Focus(ID_STARS);
  ClickAt(at(rect.right - rect.left - 3));
  EXPECT_EQ(GetFocus(), Item(ID_NAME)) << "a click takes the focus";
  // The mouse is captured while a button is held. A capture left behind would send later clicks to
  // this field.
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(EditTest, TheSelectionShowsOnlyWithTheFocus) {
  SetDlgItemText(dialog_, ID_NAME, "Tag");
  Select(ID_NAME, 0, 3);
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_EQ(PixelOf(ID_NAME, 3, 6), RGB(0, 0, 128));
  // Focus runs the dialog as well, so the field has been repainted without its highlight when the
  // pixel is read again.
  Focus(ID_STARS);
  EXPECT_NE(PixelOf(ID_NAME, 3, 6), RGB(0, 0, 128));
}

TEST_F(EditTest, TellsTheDialogManagerWhatItWants) {
  // These flags keep characters and arrow keys with the edit, where the dialog manager would
  // otherwise use the arrows to move between controls. DLGC_HASSETSEL makes it select the text
  // when the field is reached by Tab.
  EXPECT_EQ(static_cast<UINT>(SendMessage(Item(ID_NAME), WM_GETDLGCODE, 0, 0)),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

}  // namespace
