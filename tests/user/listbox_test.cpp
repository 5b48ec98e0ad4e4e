// The "listbox" class in a dialog: sorting, selection by message, keyboard and mouse, the
// notifications, the scroll bar and LB_DIR.
#include <fstream>
#include <vector>

#include "platform/screen.h"
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;

// Works on the lists of one dialog, and reads their state through the messages a program would
// send, not from their insides.
class ListBoxTest : public ControlTest {
 protected:
  // The base fixture is set up first, then the dialog is opened, so each test begins with its
  // lists in place.
  void SetUp() override {
    ControlTest::SetUp();
    Open(DLG_LISTS);
  }
  LRESULT Send(WORD id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(Item(id), message, wParam, lParam);
  }
  void Add(WORD id, const std::vector<std::string>& items) {
    for (const std::string& item : items) Send(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  // LB_GETTEXTLEN does not count the closing null, but LB_GETTEXT writes it; it lands on the
  // terminator that std::string keeps behind its last character. An empty list gives an empty
  // vector.
  std::vector<std::string> Items(WORD id) {
    std::vector<std::string> items;
    for (LRESULT i = 0; i < Send(id, LB_GETCOUNT); ++i) {
      std::string text(static_cast<std::size_t>(Send(id, LB_GETTEXTLEN, static_cast<WPARAM>(i))), '\0');
      Send(id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text);
    }
    return items;
  }
  // LB_GETCURSEL gives a negative value when nothing is selected, which becomes an empty string
  // here, before it could serve as an index.
  std::string Selected(WORD id) {
    const LRESULT index = Send(id, LB_GETCURSEL);
    return index < 0 ? "" : Items(id)[static_cast<std::size_t>(index)];
  }
  // A client point of the row, in screen coordinates.
  POINT RowPoint(WORD id, int row) {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    const HDC hdc = GetDC(Item(id));
    // The list's own font must be in the device context before it is measured, as the row height
    // is that font's tmHeight.
    SelectObject(hdc, static_cast<HFONT>(SendMessage(Item(id), WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    ReleaseDC(Item(id), hdc);
    // One pixel skips the border and three more go into the row: with rows of 16 pixels, row 2 is
    // hit at 1 + 32 + 3 = 36 below the top. Rows count from the topmost one shown, not from the
    // first item.
    return {static_cast<int16_t>(rect.left + 10), static_cast<int16_t>(rect.top + 1 + row * metrics.tmHeight + 3)};
  }
  // Eight names in no sorted order, with capitals and small letters mixed and two characters
  // outside ASCII as single bytes. They are more than the list can show at once, which the
  // scrolling test needs.
  const std::vector<std::string> kColours{"rot", "Gelb", "blau", "Gr\xFCn", "Schwarz", "wei\xDF", "Braun", "Lila"};
};

TEST_F(ListBoxTest, SortedWithoutRegardToCaseOrInTheOrderAdded) {
  // By plain byte values "Gelb" would come before "blau", since capitals have the lower codes; the
  // expected order shows that case is ignored.
  Add(ID_FILES, {"rot", "Gelb", "blau"});
  Add(ID_PLAIN_LIST, {"rot", "Gelb", "blau"});
  EXPECT_EQ(Items(ID_FILES), (std::vector<std::string>{"blau", "Gelb", "rot"}));
  EXPECT_EQ(Items(ID_PLAIN_LIST), (std::vector<std::string>{"rot", "Gelb", "blau"}));
  // Three items have the indexes 0 to 2, so 3 is the first that fails.
  EXPECT_EQ(Send(ID_FILES, LB_GETTEXT, 3, 0), LB_ERR);
  Send(ID_FILES, LB_RESETCONTENT);
  EXPECT_EQ(Send(ID_FILES, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(ID_FILES, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, SelectionByMessageIsNotReported) {
  Add(ID_FILES, kColours);
  EXPECT_EQ(Send(ID_FILES, LB_SETCURSEL, 2), 2);
  EXPECT_EQ(Send(ID_FILES, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(ID_FILES, LB_SETCURSEL, 20), LB_ERR);
  EXPECT_EQ(Send(ID_FILES, LB_GETCURSEL), LB_ERR) << "an index past the end takes the selection away";
  Send(ID_FILES, LB_SETCURSEL, 7);
  EXPECT_GT(Send(ID_FILES, LB_GETTOPINDEX), 0) << "scrolled to show it";
  // None of the changes above came from the user, so the dialog must have heard of none.
  EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTellTheDialog) {
  Add(ID_FILES, kColours);  // Blau Braun Gelb Grün Lila rot Schwarz weiß
  SetFocus(Item(ID_FILES));
  struct Step {
    WPARAM key;
    char letter;
    const char* selected;
  };
  // With nothing selected, the first Down takes the first item. Down on the last and Up on the
  // first stay put. A letter looks onward from the selection and wraps: 'g' finds Gelb, 'G' goes
  // on to Grün, the next 'g' comes round to Gelb; 'x' matches nothing. Three of the ten steps
  // change nothing, which leaves the seven notifications counted below.
  const Step steps[] = {
      {VK_DOWN, 0, "blau"}, {VK_DOWN, 0, "Braun"}, {VK_END, 0, "wei\xDF"}, {VK_DOWN, 0, "wei\xDF"},
      {VK_HOME, 0, "blau"}, {VK_UP, 0, "blau"},    {0, 'g', "Gelb"},       {0, 'G', "Gr\xFCn"},
      {0, 'g', "Gelb"},     {0, 'x', "Gelb"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.selected);
    // Each step has either a key or a letter; zero marks the one not used.
    if (step.key != 0) Press(step.key);
    if (step.letter != 0) Type(std::string(1, step.letter));
    EXPECT_EQ(Selected(ID_FILES), step.selected);
  }
  EXPECT_EQ(Only(LBN_SELCHANGE).size(), 7u) << "only the moves that changed it";
}

TEST_F(ListBoxTest, TheMouseSelectsAndADoubleClickIsReported) {
  Add(ID_FILES, kColours);
  ClickAt(RowPoint(ID_FILES, 1));
  EXPECT_EQ(Selected(ID_FILES), "Braun");
  EXPECT_EQ(GetFocus(), Item(ID_FILES));
  // A second click on the same row makes a double click. The selection is already there, so
  // LBN_DBLCLK comes without another LBN_SELCHANGE.
  ClickAt(RowPoint(ID_FILES, 1));
  const auto commands = TakeCommands();
  EXPECT_EQ(commands,
            (std::vector<Command>{{ID_FILES, Item(ID_FILES), LBN_SELCHANGE}, {ID_FILES, Item(ID_FILES), LBN_DBLCLK}}));
  Drag(RowPoint(ID_FILES, 0), RowPoint(ID_FILES, 2));
  EXPECT_EQ(Selected(ID_FILES), "Gelb") << "a drag follows the mouse";
  Add(ID_PLAIN_LIST, kColours);
  // Throws away what the drag reported, so that the check for silence below concerns the plain
  // list alone.
  TakeCommands();
  ClickAt(RowPoint(ID_PLAIN_LIST, 0));
  ClickAt(RowPoint(ID_PLAIN_LIST, 0));
  EXPECT_EQ(Selected(ID_PLAIN_LIST), "rot");
  EXPECT_TRUE(TakeCommands().empty()) << "without LBS_NOTIFY";
}

TEST_F(ListBoxTest, TheScrollBarsArrowsAndTrackScroll) {
  // Numbers from 100 to 129 all have three digits, so sorting as text keeps them in counting
  // order.
  for (int i = 0; i < 30; ++i) Add(ID_FILES, {"Eintrag " + std::to_string(100 + i)});
  RECT rect{};
  GetWindowRect(Item(ID_FILES), &rect);
  // Eight pixels in from the right edge is the middle of the bar; only the height of the click
  // varies.
  const auto bar = [&](int y) { return POINT{static_cast<int16_t>(rect.right - 8), static_cast<int16_t>(y)}; };
  ClickAt(bar(rect.bottom - 5));
  EXPECT_EQ(Send(ID_FILES, LB_GETTOPINDEX), 1);
  ClickAt(bar(rect.top + 5));
  EXPECT_EQ(Send(ID_FILES, LB_GETTOPINDEX), 0);
  // The arrow button takes the lowest 17 pixels, so 22 up is on the track just above it, and below
  // the thumb while the list is at its top.
  ClickAt(bar(rect.bottom - 22));
  // The size of a page depends on the font, so only "more than one line" is checked, and the exact
  // value is kept for the step back.
  const LRESULT paged = Send(ID_FILES, LB_GETTOPINDEX);
  EXPECT_GT(paged, 1) << "a page down";
  ClickAt(bar(rect.top + 5));
  EXPECT_EQ(Send(ID_FILES, LB_GETTOPINDEX), paged - 1);
  EXPECT_EQ(Send(ID_FILES, LB_GETCURSEL), LB_ERR) << "scrolling selects nothing";
}

// A list is cut to whole rows and its border, unless LBS_NOINTEGRALHEIGHT keeps the
// template's height; so the last row shows whole.
TEST_F(ListBoxTest, ListsHoldWholeRowsUnlessToldOtherwise) {
  // The fixed offsets of the two points cancel out, leaving the height of one row in pixels.
  const INT row = RowPoint(ID_FILES, 1).y - RowPoint(ID_FILES, 0).y;
  // The height of 44 is in dialog units; MapDialogRect turns it into pixels by the dialog's font.
  RECT template_size{0, 0, 0, 44};
  MapDialogRect(dialog_, &template_size);
  for (const WORD id : {ID_FILES, ID_PLAIN_LIST, ID_FREE_HEIGHT_LIST}) {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    const INT height = rect.bottom - rect.top;
    if (id == ID_FREE_HEIGHT_LIST) {
      EXPECT_EQ(height, template_size.bottom) << "the template's height";
    } else {
      // Two pixels are the upper and lower border, the rest must be whole rows. The two checks
      // after it ask for the most rows that fit: with rows of 16 and a template of 88 pixels, five
      // rows make 82, above 88 - 16 and not above 88.
      EXPECT_EQ((height - 2) % row, 0) << "list " << id << ": " << height << " pixels for rows of " << row;
      EXPECT_LE(height, template_size.bottom);
      EXPECT_GT(height, template_size.bottom - row);
    }
  }
  RECT place{};
  GetWindowRect(Item(ID_PLAIN_LIST), &place);
  // MoveWindow takes a child's place in its parent's client coordinates, so the screen corner is
  // converted; the list keeps its place and only its size changes.
  POINT corner{place.left, place.top};
  ScreenToClient(dialog_, &corner);
  // Half a row too much is asked for: with rows of 16 that is 80 + 2 + 8 = 90, and 82 must come
  // out.
  MoveWindow(Item(ID_PLAIN_LIST), corner.x, corner.y, 80, 5 * row + 2 + row / 2, TRUE);
  RECT resized{};
  GetWindowRect(Item(ID_PLAIN_LIST), &resized);
  EXPECT_EQ(resized.bottom - resized.top, 5 * row + 2) << "a new size is cut to whole rows as well";
}

// The bar at the list's right: framed on the list's border, raised arrow buttons with the
// arrow on a stem, a square raised thumb sharing the button's frame line, the track grey.
TEST_F(ListBoxTest, TheScrollBarHasRaisedButtonsAndASquareThumb) {
  for (int i = 0; i < 30; ++i) Add(ID_FILES, {"Eintrag " + std::to_string(100 + i)});
  // Lets the dialog run a moment longer, so that the list is painted before the pixels are read.
  RunDialogUntil(clock_ms_ + 1);
  RECT rect{};
  GetWindowRect(Item(ID_FILES), &rect);
  // Turns a piece of the screen into text, one letter per pixel: black, white, the two greys, and
  // '?' for any other colour, which matches no expected picture. The mask drops the top byte,
  // which is no part of the colour.
  const auto picture = [](int left, int top, int width, int height) {
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
      std::string row;
      for (int x = left; x < left + width; ++x) {
        const uint32_t c = platform::ScreenPixels()[y * platform::ScreenWidth() + x] & 0xFFFFFF;
        row += c == 0 ? '#' : c == 0xFFFFFF ? 'w' : c == 0x808080 ? 's' : c == 0xC0C0C0 ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  };
  const std::vector<std::string> up_button{
      "#################", "#wwwwwwwwwwwwwws#", "#w............ss#", "#w............ss#", "#w.....#......ss#",
      "#w....###.....ss#", "#w...#####....ss#", "#w..#######...ss#", "#w....###.....ss#", "#w....###.....ss#",
      "#w....###.....ss#", "#w............ss#", "#w............ss#", "#w............ss#", "#wssssssssssssss#",
      "#sssssssssssssss#", "#################",
  };
  const int left = rect.right - 17;
  EXPECT_EQ(picture(left, rect.top, 17, 17), up_button);
  // Replaces rows 4 to 10, columns 2 to 13, which hold the whole arrow and no part of the frame or
  // its shading.
  std::vector<std::string> down_button = up_button;  // the arrow turned over; the bevel stays
  const std::vector<std::string> arrow{"....###.....", "....###.....", "....###.....", "..#######...",
                                       "...#####....", "....###.....", ".....#......"};
  for (std::size_t row = 0; row < arrow.size(); ++row) down_button[4 + row].replace(2, 12, arrow[row]);
  EXPECT_EQ(picture(left, rect.bottom - 17, 17, 17), down_button);
  // A button without its arrow: a black line first and last, and the light and dark edges copied
  // from rows 1, 14 and 15.
  std::vector<std::string> thumb(17, "#w............ss#");
  thumb.front() = thumb.back() = std::string(17, '#');
  thumb[1] = up_button[1], thumb[14] = up_button[14], thumb[15] = up_button[15];
  EXPECT_EQ(picture(left, rect.top + 16, 17, 17), thumb) << "at the top, the thumb shares the button's lower line";
  // The thumb's 17 lines from 16 end at 32, so 33 is the first line of track. One pixel is left
  // out at each side for the frame.
  EXPECT_EQ(picture(left + 1, rect.top + 33, 15, 1), std::vector<std::string>{std::string(15, '.')})
      << "the track, in the scroll-bar colour";
  EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(192, 192, 192));
}

TEST_F(ListBoxTest, DirListsMatchingFilesAndDirectories) {
  // The endings differ in case, and both must match "*.bmp", whatever the file system itself does;
  // the text file must stay out.
  for (const char* name : {"Bild.BMP", "zwei.bmp", "text.txt"}) std::ofstream(scratch() / name) << "x";
  std::filesystem::create_directory(scratch() / "Muster");
  const std::string pattern = (scratch() / "*.bmp").string();
  Send(ID_FILES, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str()));
  EXPECT_EQ(Items(ID_FILES), (std::vector<std::string>{"Bild.BMP", "zwei.bmp"}));
  // LB_DIR adds to what the list holds, so the files of the first call have to go first.
  Send(ID_FILES, LB_RESETCONTENT);
  // DDL_EXCLUSIVE leaves the ordinary files out. The directory appears although its name does not
  // fit "*.bmp": the pattern picks files only. Directories stand in brackets, the parent among
  // them.
  Send(ID_FILES, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(pattern.c_str()));
  EXPECT_EQ(Items(ID_FILES), (std::vector<std::string>{"[..]", "[Muster]"}));
  // The directory in this path was never created, so the call fails instead of leaving an empty
  // list with a good result.
  const std::string missing = (scratch() / "fehlt" / "*.*").string();
  EXPECT_EQ(Send(ID_PLAIN_LIST, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
}

}  // namespace
