// The "combobox" class as a drop-down list in a dialog: its items by message, the list opened
// and closed by keyboard and mouse at pixel positions, the choice and its notifications, the
// colours the dialog gives it, and the look of the arrow button.
#include <fstream>
#include <vector>

#include "platform/screen.h"
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;

// Drives the combo boxes of the DLG_COMBOS dialog by messages, keys and mouse, then checks the
// choice, the notifications and single pixels. SetUp opens the dialog anew for each test, and Add
// fills a box before it is used. Notifications are used up as they are read, so a count covers
// what happened since the last reading. The dropped list lies outside the combo box's own window,
// so its pixels are read from the screen with ScreenPixel, while PixelOf reads inside a control.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// Screen pixels hold red in the high byte, a COLORREF holds it in the low one: this is the same
// dark blue as RGB(0, 0, 128), but the two numbers differ.
constexpr uint32_t kSelection = 0x000080;

class ComboBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Open(DLG_COMBOS);
  }
  LRESULT Send(WORD id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(Item(id), message, wParam, lParam);
  }
  void Add(WORD id, const std::vector<std::string>& items) {
    // The pointer need only last for the call, because SendMessage returns after the message is
    // handled.
    for (const std::string& item : items) Send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  std::vector<std::string> Items(WORD id) {
    std::vector<std::string> items;
    for (LRESULT i = 0; i < Send(id, CB_GETCOUNT); ++i) {
      // The length leaves out the terminating null; CB_GETLBTEXT writes that onto the string's own
      // terminator, just past the counted characters.
      std::string text(static_cast<std::size_t>(Send(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i))), '\0');
      Send(id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text);
    }
    return items;
  }
  std::string Chosen(WORD id) {
    const LRESULT index = Send(id, CB_GETCURSEL);
    // CB_ERR is negative, so no choice reads as an empty string and never indexes the items.
    return index < 0 ? "" : Items(id)[static_cast<std::size_t>(index)];
  }
  bool Dropped(WORD id) { return Send(id, CB_GETDROPPEDSTATE) != 0; }
  RECT ScreenRectOf(WORD id) const {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    return rect;
  }
  static int LineHeight(HWND hwnd) {
    const HDC hdc = GetDC(hwnd);
    // A fresh DC holds the system font, so the control's own font is selected before measuring;
    // otherwise the row positions built on this height would be off.
    SelectObject(hdc, static_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    ReleaseDC(hwnd, hdc);
    return metrics.tmHeight;
  }
  // A point on row `row` of the dropped list, in screen coordinates.
  POINT ListRow(WORD id, int row) {
    // One pixel of border, the rows above, then half a row: with lines of 16 pixels, row 2 is
    // aimed at 1 + 32 + 8 = 41 pixels below the combo box. This holds only while the list drops
    // downwards and shows its first item at the top.
    const RECT combo = ScreenRectOf(id);
    return {static_cast<int16_t>(combo.left + 10),
            static_cast<int16_t>(combo.bottom + 1 + row * LineHeight(Item(id)) + LineHeight(Item(id)) / 2)};
  }
  static uint32_t ScreenPixel(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x]; }
  // Deliberately out of alphabetical order, so that a sorting box shows Andere, Bitmap, Symbole
  // and an unsorted one would not.
  const std::vector<std::string> kKinds{"Bitmap Dateien (*.bmp)", "Andere Bild-Dateien (*.*)", "Symbole (*.ico)"};
};

TEST_F(ComboBoxTest, ItemsAndTheChoiceByMessage) {
  Add(ID_KINDS, kKinds);
  Add(ID_DRIVES, {"c", "a", "b"});
  EXPECT_EQ(Items(ID_KINDS),
            (std::vector<std::string>{"Andere Bild-Dateien (*.*)", "Bitmap Dateien (*.bmp)", "Symbole (*.ico)"}));
  EXPECT_EQ(Items(ID_DRIVES), (std::vector<std::string>{"c", "a", "b"})) << "without CBS_SORT";
  EXPECT_EQ(Send(ID_KINDS, CB_GETCURSEL), CB_ERR) << "nothing chosen at first";
  EXPECT_EQ(Send(ID_KINDS, CB_SETCURSEL, 1), 1);
  EXPECT_EQ(Chosen(ID_KINDS), "Bitmap Dateien (*.bmp)");
  EXPECT_EQ(TextOf(ID_KINDS), "Bitmap Dateien (*.bmp)") << "the window text is the chosen item's";
  char short_buffer[7] = {};
  // The size counts the terminating null: 7 bytes take 6 characters.
  EXPECT_EQ(GetWindowText(Item(ID_KINDS), short_buffer, sizeof short_buffer), 6);
  EXPECT_STREQ(short_buffer, "Bitmap");
  // "Alle" sorts before "Andere", so the chosen item moves from index 1 to 2.
  Add(ID_KINDS, {"Alle"});
  EXPECT_EQ(Chosen(ID_KINDS), "Bitmap Dateien (*.bmp)") << "the choice moves with its item";
  // An index past the end is an error and also clears the choice that was there, as the next line
  // checks.
  EXPECT_EQ(Send(ID_KINDS, CB_SETCURSEL, 9), CB_ERR);
  EXPECT_EQ(Send(ID_KINDS, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(ID_KINDS, CB_GETLBTEXT, 9, 0), CB_ERR);
  Send(ID_KINDS, CB_RESETCONTENT);
  EXPECT_EQ(Send(ID_KINDS, CB_GETCOUNT), 0);
  EXPECT_EQ(TextOf(ID_KINDS), "");
  EXPECT_TRUE(TakeCommands().empty()) << "a choice by message is not reported";
}

TEST_F(ComboBoxTest, TheComboBoxIsOneLineHighAndTheTemplatesHeightIsTheLists) {
  Add(ID_KINDS, kKinds);
  const RECT combo = ScreenRectOf(ID_KINDS);
  EXPECT_EQ(combo.bottom - combo.top, LineHeight(Item(ID_KINDS)) + 6);
  // With the three kinds this makes 13 lines, more than the template's height has room for, so the
  // list needs its scroll bar.
  for (int i = 0; i < 10; ++i) Add(ID_KINDS, {"Eintrag " + std::to_string(i)});
  Send(ID_KINDS, CB_SHOWDROPDOWN, TRUE);
  // Lets the dialog run on for a moment so that the list is painted before its pixels are read.
  RunDialogUntil(clock_ms_ + 1);
  // The template's 60 dialog units: the list takes what the field leaves, with a scroll bar.
  RECT full{0, 0, 0, 60};
  MapDialogRect(dialog_, &full);
  // This is the first row below the list, so the border is expected one pixel higher.
  const int list_bottom = combo.top + full.bottom;
  EXPECT_EQ(ScreenPixel(combo.left + 5, list_bottom - 1), kBlack) << "the list's bottom border";
  EXPECT_NE(ScreenPixel(combo.left + 5, list_bottom + 2), kBlack);
  EXPECT_EQ(ScreenPixel(combo.right - 17, list_bottom - 4), kBlack) << "the scroll bar's left frame line";
}

TEST_F(ComboBoxTest, KeysOpenCloseAndChoose) {
  Add(ID_KINDS, kKinds);  // Andere, Bitmap, Symbole
  Send(ID_KINDS, CB_SETCURSEL, 0);
  SetFocus(Item(ID_KINDS));
  struct Case {
    const char* name;
    WPARAM open_key, open_held;
    WPARAM close_key;
    const char* chosen;
    std::size_t selchanges;
  };
  // The order matters, since each case starts from the choice the one before it left. From Andere,
  // Down and Return take Bitmap; Down then highlights Symbole, but Escape goes back to Bitmap; the
  // last Down reaches Symbole again and F4 keeps it.
  const Case cases[] = {
      {"F4, Down, Return", VK_F4, 0, VK_RETURN, "Bitmap Dateien (*.bmp)", 1},
      {"Alt+Down, Down, Escape", VK_DOWN, VK_MENU, VK_ESCAPE, "Bitmap Dateien (*.bmp)", 0},
      {"Alt+Up, Down, F4", VK_UP, VK_MENU, VK_F4, "Symbole (*.ico)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.open_key, c.open_held);
    EXPECT_TRUE(Dropped(ID_KINDS));
    Press(VK_DOWN);
    EXPECT_TRUE(Dropped(ID_KINDS)) << "an arrow keeps the list down";
    Press(c.close_key);
    EXPECT_FALSE(Dropped(ID_KINDS));
    EXPECT_EQ(Chosen(ID_KINDS), c.chosen);
    const auto commands = TakeCommands();
    // Opening and closing send notifications of their own, so only the changes of choice are
    // counted.
    std::size_t selchanges = 0;
    for (const Command& command : commands) {
      EXPECT_EQ(command.id, ID_KINDS) << "Return and Escape stay with the open list";
      selchanges += command.code == CBN_SELCHANGE;
    }
    EXPECT_EQ(selchanges, c.selchanges);
  }
  Press(VK_ESCAPE);
  EXPECT_EQ(Only(BN_CLICKED), (std::vector<Command>{{IDCANCEL, Item(IDCANCEL), BN_CLICKED}}))
      << "with the list closed Escape is the dialog's";
}

TEST_F(ComboBoxTest, ArrowsAndLettersChooseWhileClosed) {
  Add(ID_KINDS, kKinds);  // Andere, Bitmap, Symbole
  SetFocus(Item(ID_KINDS));
  TakeCommands();
  struct Step {
    WPARAM key;
    char letter;
    const char* chosen;
  };
  // The steps build on one another and start with nothing chosen, where Down takes the first item.
  // Down on the last item and Up on the first change nothing.
  const Step steps[] = {{VK_DOWN, 0, "Andere Bild-Dateien (*.*)"},
                        {VK_DOWN, 0, "Bitmap Dateien (*.bmp)"},
                        {VK_RIGHT, 0, "Symbole (*.ico)"},
                        {VK_DOWN, 0, "Symbole (*.ico)"},
                        {VK_HOME, 0, "Andere Bild-Dateien (*.*)"},
                        {VK_UP, 0, "Andere Bild-Dateien (*.*)"},
                        {0, 's', "Symbole (*.ico)"},
                        {VK_LEFT, 0, "Bitmap Dateien (*.bmp)"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.chosen);
    if (step.key != 0) Press(step.key);
    if (step.letter != 0) Type(std::string(1, step.letter));
    EXPECT_FALSE(Dropped(ID_KINDS));
    EXPECT_EQ(Chosen(ID_KINDS), step.chosen);
  }
  // Of the eight steps, the second Down on Symbole's end of the list and the Up on Andere leave
  // the choice alone, which leaves six.
  EXPECT_EQ(Only(CBN_SELCHANGE).size(), 6u) << "only the keys that changed it";
  EXPECT_EQ(GetFocus(), Item(ID_KINDS)) << "arrows do not move among the dialog's controls";
}

TEST_F(ComboBoxTest, TheMouseOpensTheListAndChoosesFromIt) {
  Add(ID_KINDS, kKinds);  // Andere, Bitmap, Symbole
  // Starting at the last item makes the click on row 0 a real change, which must be reported once.
  Send(ID_KINDS, CB_SETCURSEL, 2);
  ClickItem(ID_KINDS);
  EXPECT_TRUE(Dropped(ID_KINDS));
  EXPECT_EQ(GetFocus(), Item(ID_KINDS));
  EXPECT_EQ(Only(CBN_DROPDOWN).size(), 1u);
  ClickAt(ListRow(ID_KINDS, 0));
  EXPECT_FALSE(Dropped(ID_KINDS));
  EXPECT_EQ(Chosen(ID_KINDS), "Andere Bild-Dateien (*.*)") << "the list shows every item from the first";
  EXPECT_EQ(Only(CBN_SELCHANGE).size(), 1u);

  ClickItem(ID_KINDS);
  ClickAt({5, 5});  // outside the dialog
  EXPECT_FALSE(Dropped(ID_KINDS));
  EXPECT_EQ(Chosen(ID_KINDS), "Andere Bild-Dateien (*.*)") << "a click elsewhere keeps the choice";
  ClickItem(ID_KINDS);
  ClickItem(ID_KINDS);
  EXPECT_FALSE(Dropped(ID_KINDS)) << "a second click on the combo box closes it";
  // Covers both closings above: neither the click outside nor the second click on the box reports
  // a choice.
  EXPECT_TRUE(Only(CBN_SELCHANGE).empty());

  // Press on the combo box, drag into the list and let go over an item.
  Drag(CentreOf(ID_KINDS), ListRow(ID_KINDS, 2));
  EXPECT_FALSE(Dropped(ID_KINDS));
  EXPECT_EQ(Chosen(ID_KINDS), "Symbole (*.ico)");
  EXPECT_EQ(Only(CBN_SELCHANGE).size(), 1u);
  EXPECT_EQ(GetCapture(), 0u) << "the mouse is free again";
  EXPECT_EQ(GetActiveWindow(), dialog_) << "the list never took the activation";
}

TEST_F(ComboBoxTest, TheListDropsOverWhatLiesBelowAndLeavesNothingBehind) {
  Add(ID_DRIVES, {"a", "b"});
  const RECT combo = ScreenRectOf(ID_DRIVES);
  // Half a line below the border falls inside the list's first row.
  const int below = combo.bottom + LineHeight(Item(ID_DRIVES)) / 2 + 1;
  // Taken before the list opens, to compare with the same spot once it has closed.
  const uint32_t before = ScreenPixel(combo.left + 20, below);
  ClickItem(ID_DRIVES);
  EXPECT_EQ(ScreenPixel(combo.left + 20, below), kWhite) << "the list's background";
  EXPECT_EQ(ScreenPixel(combo.left, below), kBlack) << "its border";
  // Nothing is chosen yet, so Down highlights the first item, the row that is sampled.
  Press(VK_DOWN);
  EXPECT_EQ(ScreenPixel(combo.left + 2, below), kSelection) << "the highlighted first item";
  Press(VK_ESCAPE);
  EXPECT_EQ(ScreenPixel(combo.left + 20, below), before) << "the dialog is drawn again where the list was";
}

TEST_F(ComboBoxTest, TheListDropsUpwardsAtTheBottomOfTheScreen) {
  Add(ID_DRIVES, {"a", "b", "c"});
  RECT dialog{};
  GetWindowRect(dialog_, &dialog);
  // Only the dialog's top 30 pixels stay on the screen, which leaves no room below the box for
  // three lines.
  MoveWindow(dialog_, dialog.left, platform::ScreenHeight() - 30, dialog.right - dialog.left,
             dialog.bottom - dialog.top, TRUE);
  // Read after the move, because the rectangle is in screen coordinates.
  const RECT combo = ScreenRectOf(ID_DRIVES);
  ClickItem(ID_DRIVES);
  // Three rows and two border lines: at 16 pixels a line the list is 50 high, from combo.top - 50
  // to combo.top - 1. The click at combo.top - 3 therefore lands in the last row.
  const int height = 3 * LineHeight(Item(ID_DRIVES)) + 2;
  EXPECT_EQ(ScreenPixel(combo.left + 20, combo.top - height), kBlack) << "the list's top border";
  EXPECT_EQ(ScreenPixel(combo.left + 20, combo.top - 2), kWhite);
  ClickAt({static_cast<int16_t>(combo.left + 10), static_cast<int16_t>(combo.top - 3)});
  EXPECT_EQ(Chosen(ID_DRIVES), "c");
}

TEST_F(ComboBoxTest, TheDialogsColoursAndTheArrowButton) {
  const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  // Only the list box colour request is answered, and it is told apart by the high word of lParam.
  // The text colour is set on the DC passed in wParam, and the brush for the background is the
  // return value; other messages get no answer here.
  dialog_answer = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
    if (message != WM_CTLCOLOR || HIWORD(static_cast<DWORD>(lParam)) != CTLCOLOR_LISTBOX) return std::nullopt;
    SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
    return static_cast<BOOL>(yellow);
  };
  // The dialog from SetUp was created without this answer, so it is opened again to have its
  // colours asked for with the answer in place.
  DestroyWindow(dialog_);
  Open(DLG_COMBOS);
  Add(ID_DRIVES, {"a", "b"});
  Send(ID_DRIVES, CB_SETCURSEL, 0);
  RunDialogUntil(clock_ms_ + 1);
  RECT client{};
  GetClientRect(Item(ID_DRIVES), &client);
  // The button's black left edge is the seventeenth column from the right; the arrow is centred 8
  // columns further on.
  const int button_left = client.right - 17;
  EXPECT_EQ(PixelOf(ID_DRIVES, 0, 0), RGB(0, 0, 0)) << "the frame";
  EXPECT_EQ(PixelOf(ID_DRIVES, 2, 2), RGB(255, 255, 0)) << "the field in the dialog's brush";
  EXPECT_EQ(PixelOf(ID_DRIVES, button_left, 5), RGB(0, 0, 0)) << "the button's left edge";
  EXPECT_EQ(PixelOf(ID_DRIVES, button_left + 1, 1), RGB(255, 255, 255)) << "its light edge";
  EXPECT_EQ(PixelOf(ID_DRIVES, client.right - 2, client.bottom - 3), RGB(128, 128, 128)) << "its shadow";
  // The arrow over its bar, in black on the face.
  const int middle = button_left + 8;
  // The arrow narrows downwards over four rows, from arrow_top to its point at + 3, followed by a
  // gap at + 4 and the bar at + 5. In a client area 22 high these are rows 8, 11, 12 and 13.
  const int arrow_top = client.bottom / 2 - 3;
  EXPECT_EQ(PixelOf(ID_DRIVES, middle, arrow_top + 3), RGB(0, 0, 0)) << "the arrow's point";
  EXPECT_EQ(PixelOf(ID_DRIVES, middle - 3, arrow_top), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(ID_DRIVES, middle - 3, arrow_top + 3), RGB(192, 192, 192));
  EXPECT_EQ(PixelOf(ID_DRIVES, middle - 3, arrow_top + 5), RGB(0, 0, 0)) << "the bar";
  EXPECT_EQ(PixelOf(ID_DRIVES, middle, arrow_top + 4), RGB(192, 192, 192)) << "the gap above the bar";
  // Where the glyphs fall depends on the font, so one blue pixel anywhere in the field is enough.
  bool blue_text = false;
  for (int x = 3; x < button_left; ++x)
    for (int y = 3; y < client.bottom - 3; ++y) blue_text |= PixelOf(ID_DRIVES, x, y) == RGB(0, 0, 255);
  EXPECT_TRUE(blue_text) << "the chosen text in the dialog's colour";

  ClickItem(ID_DRIVES);
  const RECT combo = ScreenRectOf(ID_DRIVES);
  // The second row is sampled because the first one is the choice and would show the highlight
  // instead of the brush.
  const int second_row = combo.bottom + 1 + LineHeight(Item(ID_DRIVES)) + 3;
  EXPECT_EQ(ScreenPixel(combo.left + 20, second_row), 0xFFFF00u) << "the list in the dialog's brush too";
  Press(VK_ESCAPE);
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_EQ(PixelOf(ID_DRIVES, 4, 4), RGB(0, 0, 128)) << "with the focus the choice is highlighted";
  // The dialog goes before the brush, since its answer hands out that brush whenever it paints;
  // the answer also refers to this function's local variable.
  DestroyWindow(dialog_);
  DeleteObject(yellow);
}

TEST_F(ComboBoxTest, TheButtonLooksPressedWhileTheMouseHoldsIt) {
  RECT client{};
  GetClientRect(Item(ID_DRIVES), &client);
  const POINT button{static_cast<int16_t>(ScreenRectOf(ID_DRIVES).right - 8), CentreOf(ID_DRIVES).y};
  Next(MoveTo(button.x, button.y));
  // Pressed without letting go, so that the next line sees the button while it is held.
  MouseButton(true);
  // The column just right of the button's black edge, which is white while the button is raised.
  EXPECT_EQ(PixelOf(ID_DRIVES, client.right - 16, 1), RGB(128, 128, 128)) << "sunk: a dark upper edge";
  MouseButton(false);
  RunDialogUntil(clock_ms_ + 1);
  EXPECT_EQ(PixelOf(ID_DRIVES, client.right - 16, 1), RGB(255, 255, 255)) << "raised again";
  EXPECT_TRUE(Dropped(ID_DRIVES));
}

TEST_F(ComboBoxTest, LosingTheFocusOrTheComboBoxClosesTheList) {
  Add(ID_KINDS, kKinds);
  Send(ID_KINDS, CB_SETCURSEL, 1);
  ClickItem(ID_KINDS);
  // Moves the highlight to Symbole without confirming it; leaving with Tab must drop it and keep
  // Bitmap.
  Press(VK_DOWN);
  Press(VK_TAB);
  EXPECT_FALSE(Dropped(ID_KINDS));
  EXPECT_EQ(Chosen(ID_KINDS), "Bitmap Dateien (*.bmp)");
  EXPECT_NE(GetFocus(), Item(ID_KINDS));
  ClickItem(ID_KINDS);
  EXPECT_TRUE(Dropped(ID_KINDS));
  DestroyWindow(Item(ID_KINDS));  // the list goes with it: the leak check in TearDown counts windows
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ComboBoxTest, DirListsMatchingFiles) {
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the directory is listed.
  for (const char* name : {"Bild.BMP", "zwei.bmp", "text.txt"}) std::ofstream(scratch() / name) << "x";
  const std::string pattern = (scratch() / "*.bmp").string();
  EXPECT_NE(Send(ID_KINDS, CB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str())), CB_ERR);
  // The pattern's lower case finds "Bild.BMP" as well, and the items are bare names without the
  // directory.
  EXPECT_EQ(Items(ID_KINDS), (std::vector<std::string>{"Bild.BMP", "zwei.bmp"}));
}

}  // namespace
