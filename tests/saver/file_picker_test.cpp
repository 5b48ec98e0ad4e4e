// The image file picker, opened from the configuration dialog ("B&ildauswahl...", Alt+I) and
// driven by keys and clicks: what it shows, what it lists, what it hands back in szFileName,
// the paths it refuses, its place on the screen and its hook's colours.
#include <gtest/gtest.h>

#include "saver/configure_dialog.h"
#include "saver/file_picker.h"
#include "saver/settings.h"
#include "tests/saver/configure_run.h"
#include "tests/support/scoped_variable.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string TextOf(HWND hDlg, INT id) {
  char text[256] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// LB_GETTEXT takes no buffer size, so an entry must fit in 255 characters. An error count of -1
// gives an empty list.
std::vector<std::string> ListOf(HWND hDlg, INT id) {
  std::vector<std::string> items;
  const LRESULT count = SendDlgItemMessage(hDlg, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(hDlg, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::vector<std::string> ComboOf(HWND hDlg, INT id) {
  std::vector<std::string> items;
  const LRESULT count = SendDlgItemMessage(hDlg, id, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(hDlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

class FilePickerTest : public ConfigureRun {
 protected:
  // The fixture folder mixes upper and lower case extensions, a text file, a hidden file and a
  // subfolder, so that each filter has something to leave out. Only the names matter to the lists
  // checked here.
  void SetUp() override {
    ConfigureRun::SetUp();
    pictures_ = scratch() / "Bilder";
    write_file("Bilder/ball.bmp", "BM");
    write_file("Bilder/PIC.BMP", "BM");
    write_file("Bilder/notes.txt", "text");
    write_file("Bilder/.hidden.bmp", "BM");
    fs::create_directories(pictures_ / "Urlaub");
  }

  void StoreFileName(const std::string& name) { WriteIni("[ScreenSaver.Quarle]\nFileName=" + name + "\n"); }

  // Reads back through the profile functions, so it sees what the program would see. "(none)"
  // tells a missing entry from one with an empty value.
  std::string FileNameInIni() const {
    char value[256] = {};
    GetPrivateProfileString("ScreenSaver.Quarle", "FileName", "(none)", value, sizeof value, "control.ini");
    return value;
  }

  fs::path pictures_;
};

TEST_F(FilePickerTest, ItOpensCentredWithTheTitleTheBmpTypeAndAnEmptyName) {
  std::string title, name, type;
  // Starts as true so that a probe that never ran fails the check below.
  bool read_only_shown = true;
  RECT window{};
  Script("100 key alt+I\n");
  At(200, [&](HWND hDlg) {
    char text[64] = {};
    GetWindowText(hDlg, text, sizeof text);
    title = text;
    name = TextOf(hDlg, edt1);
    type = TextOf(hDlg, cmb1);
    read_only_shown = IsWindowVisible(GetDlgItem(hDlg, chx1)) != FALSE;
    GetWindowRect(hDlg, &window);
  });
  // The first Escape closes the picker, the second the configuration dialog. Without the second
  // the program would go on waiting for input.
  Script("300 key Escape\n400 key Escape\n");
  EXPECT_EQ(Run(), 1);

  EXPECT_EQ(title, "Lumidor: Quarle");
  EXPECT_EQ(name, "");
  EXPECT_EQ(type, "Bitmap Dateien (*.bmp)");
  EXPECT_FALSE(read_only_shown);
  // 320 and 240 are the centre of the 640 x 480 screen. The half size is rounded down, so a window
  // 301 wide has its left edge at 170.
  EXPECT_EQ(window.left, 320 - (window.right - window.left) / 2);
  EXPECT_EQ(window.top, 240 - (window.bottom - window.top) / 2);
  EXPECT_EQ(TraceLines("dialog").size(), 2u);
}

TEST_F(FilePickerTest, AStoredNameOpensItsFolderWhereTheTypesPickTheFiles) {
  StoreFileName((pictures_ / "ball.bmp").string());
  std::string name, folder;
  std::vector<std::string> files_bmp, files_all, files_typed, folders, types, names;
  Script("100 key alt+I\n");
  At(200, [&](HWND hDlg) {
    name = TextOf(hDlg, edt1);
    folder = TextOf(hDlg, stc1);
    files_bmp = ListOf(hDlg, lst1);
    folders = ListOf(hDlg, lst2);
    types = ComboOf(hDlg, cmb1);
  });
  Script("300 key alt+T\n310 key Down\n");  // the second file type
  At(400, [&](HWND hDlg) {
    files_all = ListOf(hDlg, lst1);
    names.push_back(TextOf(hDlg, edt1));
  });
  // A typed pattern lists its files until another type is chosen, whose pattern replaces it.
  Script("450 key alt+N\n460 type *.txt\n470 key Return\n");
  At(480, [&](HWND hDlg) {
    files_typed = ListOf(hDlg, lst1);
    names.push_back(TextOf(hDlg, edt1));
  });
  Script("490 key alt+T\n495 key Up\n");
  At(500, [&](HWND hDlg) {
    files_bmp.push_back("then: " + ListOf(hDlg, lst1).front());
    names.push_back(TextOf(hDlg, edt1));
  });
  Script("600 key Escape\n700 key Escape\n");
  EXPECT_EQ(Run(), 1);

  EXPECT_EQ(name, "ball.bmp");
  EXPECT_EQ(folder, pictures_.string());
  EXPECT_EQ(types, (std::vector<std::string>{"Bitmap Dateien (*.bmp)", "Andere Bild-Dateien (*.*)"}));
  EXPECT_EQ(files_bmp, (std::vector<std::string>{"ball.bmp", "PIC.BMP", "then: ball.bmp"})) << "*.BMP finds ball.bmp";
  EXPECT_EQ(files_all, (std::vector<std::string>{"ball.bmp", "notes.txt", "PIC.BMP"}));
  EXPECT_EQ(files_typed, (std::vector<std::string>{"notes.txt"}));
  EXPECT_EQ(names, (std::vector<std::string>{"*.*", "*.txt", "*.BMP"}))
      << "the chosen type's pattern in the name field";
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.front(), "/");
  // "/", then each folder down to Bilder, then its own folders.
  const auto depth = static_cast<std::size_t>(std::distance(pictures_.begin(), pictures_.end()));  // "/" counts
  ASSERT_EQ(folders.size(), depth + 1);
  EXPECT_EQ(folders[depth - 1], "Bilder");
  EXPECT_EQ(folders[depth], "Urlaub");
}

// The folder list as the dialog draws it: each row indented one step deeper than the one
// above, an open folder in front of the way down to the current folder, closed ones in front
// of the folders in it, and the selection on the current folder's name alone.
TEST_F(FilePickerTest, TheFolderListShowsOpenAndClosedFoldersIndentedByDepth) {
  write_file("Bilder/Urlaub/x.bmp", "BM");
  fs::create_directories(pictures_ / "Zuhause");
  StoreFileName((pictures_ / "ball.bmp").string());
  RECT list{};
  INT row_height = 0, last_row = 0;
  Script("100 key alt+I\n");
  At(200, [&](HWND hDlg) {
    const HWND folders = GetDlgItem(hDlg, lst2);
    GetWindowRect(folders, &list);
    const HDC hdc = GetDC(folders);
    SelectObject(hdc, static_cast<HFONT>(SendMessage(folders, WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    ReleaseDC(folders, hdc);
    row_height = metrics.tmHeight;
    // Scrolled to the end, so that the deepest rows show.
    const LRESULT last = SendMessage(folders, LB_GETCOUNT, 0, 0) - 1;
    SendMessage(folders, LB_SETCURSEL, static_cast<WPARAM>(last), 0);
    last_row = static_cast<INT>(last - SendMessage(folders, LB_GETTOPINDEX, 0, 0));
    SendMessage(folders, LB_SETCURSEL, static_cast<WPARAM>(last - 2), 0);  // back on Bilder
  });
  const auto shot = SnapshotAt(300);
  Script("400 key Escape\n500 key Escape\n");
  EXPECT_EQ(Run(), 1);
  const Snapshot picture = Snapshot::Read(shot);
  ASSERT_GE(last_row, 3);
  // Per row from the bottom up: where its picture starts, and whether the picture is open
  // (its front flap leaves the dark inside showing at the picture's left edge).
  struct Row {
    int picture_left;
    bool open;
    int highlight_left;  // the first pixel of the selection's colour, or -1
  };
  std::vector<Row> seen;
  for (int row = last_row; row >= last_row - 3; --row) {
    const int top = list.top + 1 + row * row_height;
    int left = -1;
    bool dark = false;
    for (int x = list.left + 1; x < list.right - 17 && left < 0; ++x)
      for (int y = top; y < top + row_height; ++y)
        if (picture.pixel(x, y) == 0xFFFF00 || picture.pixel(x, y) == 0x808000) left = x;
    int highlight = -1;
    for (int y = top; y < top + row_height; ++y) {
      dark = dark || picture.pixel(left + 1, y) == 0x808000;
      for (int x = list.right - 18; x > list.left; --x)
        if (picture.pixel(x, y) == 0x000080 && (highlight < 0 || x - list.left < highlight)) highlight = x - list.left;
    }
    seen.push_back({left - list.left, dark, highlight});
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].open) << "Zuhause";
  EXPECT_FALSE(seen[1].open) << "Urlaub";
  EXPECT_EQ(seen[0].picture_left, seen[1].picture_left) << "the folders in Bilder are level";
  EXPECT_TRUE(seen[2].open) << "Bilder";
  EXPECT_GE(seen[2].highlight_left, seen[2].picture_left + 16) << "the selection behind the name, not the picture";
  EXPECT_EQ(seen[1].highlight_left, -1);
  EXPECT_EQ(seen[1].picture_left - seen[2].picture_left, 8) << "one step deeper than Bilder";
  EXPECT_TRUE(seen[3].open) << "Bilder's own folder";
  EXPECT_EQ(seen[2].picture_left - seen[3].picture_left, 8);
}

// What the user picks lands in szFileName; only the configuration dialog's OK stores it.
TEST_F(FilePickerTest, TheChosenPathIsStoredByOkAndDroppedByCancel) {
  // None of the chosen files exists in the fixture's folders, so the picker has to accept new
  // names. A name without an extension gets .PIX. A typed folder or pattern only changes what the
  // picker shows, which is why those cases need a second name and Return.
  const struct {
    const char* what;
    std::string script;  // from 200 ms on, with the picker open on ball.bmp's folder
    std::string chosen;
  } cases[] = {
      {"a name without extension", "200 key alt+N\n210 type bild\n220 key Return\n", (pictures_ / "bild.PIX").string()},
      {"a name with one", "200 key alt+N\n210 type neu.bmp\n220 key Return\n", (pictures_ / "neu.bmp").string()},
      {"a path elsewhere", "200 key alt+N\n210 type /tmp/x.bmp\n220 key Return\n", "/tmp/x.bmp"},
      {"a folder, then a name", "200 key alt+N\n210 type Urlaub\n220 key Return\n230 type a\n240 key Return\n",
       (pictures_ / "Urlaub" / "a.PIX").string()},
      {"a pattern, then a name", "200 key alt+N\n210 type *.txt\n220 key Return\n230 type n.txt\n240 key Return\n",
       (pictures_ / "n.txt").string()},
  };
  for (const auto& c : cases) {
    for (const char* close : {"Return", "Escape"}) {
      // Stored anew for every run, because a run closed with Return has replaced the entry. The
      // Escape run must find ball.bmp there to show that nothing was written.
      StoreFileName((pictures_ / "ball.bmp").string());
      // The closing key at 1000 comes well after the last case line at 240, when the picker is
      // gone and the key reaches the configuration dialog.
      Script("100 key alt+I\n" + c.script + "1000 key " + close + "\n");
      EXPECT_EQ(Run(), 1) << c.what;
      // The same value is expected for both keys: cancelling the configuration dialog leaves the
      // picked path in szFileName and only keeps it out of the ini file.
      EXPECT_EQ(std::string(szFileName), c.chosen) << c.what << ", " << close;
      EXPECT_EQ(FileNameInIni(), std::string(close) == "Return" ? c.chosen : (pictures_ / "ball.bmp").string())
          << c.what << ", " << close;
    }
  }
}

// A path that szFileName cannot hold with its terminating zero is refused with a message,
// and the picker stays open; one character less is taken.
TEST_F(FilePickerTest, APathLongerThanTheSettingHoldsIsRefusedNotCut) {
  StoreFileName((pictures_ / "ball.bmp").string());
  const std::size_t folder_length = pictures_.string().size() + 1;  // with its '/'
  // Leaves at least eight characters for too_long, so neither the subtraction below nor the
  // shorter name can run below zero.
  ASSERT_LT(folder_length + 10, sizeof szFileName - 1);
  // With 120 bytes in szFileName and a folder_length of 40, this is 76 characters: 40 + 76 + 4 =
  // 120 leaves no room for the terminating zero. One x less gives 119, which just fits.
  const std::string too_long(sizeof szFileName - folder_length - 4, 'x');  // + ".bmp": 120 characters
  const std::string longest(too_long.size() - 1, 'x');
  std::string open_at_300;
  Script("100 key alt+I\n200 key alt+N\n210 type " + too_long + ".bmp\n220 key Return\n");
  // Runs between the refused name and the second try. stc1 is the picker's folder label, so
  // reading the folder there shows that the picker is still the active window.
  At(300, [&](HWND hDlg) { open_at_300 = TextOf(hDlg, stc1); });
  // Alt+N returns to the name field for the second name. The Return at 420 closes the picker, the
  // one at 500 confirms the configuration dialog and so stores the path.
  Script("400 key alt+N\n410 type " + longest + ".bmp\n420 key Return\n500 key Return\n");
  EXPECT_EQ(Run(), 1);

  // Exactly one box also means that the longest allowed name raised no message.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Lumidor: Quarle");
  EXPECT_NE(boxes()[0].text.find("zu lang"), std::string::npos) << boxes()[0].text;
  EXPECT_EQ(boxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(open_at_300, pictures_.string()) << "the picker is still open after the refusal";
  EXPECT_EQ(FileNameInIni(), (pictures_ / (longest + ".bmp")).string());
  EXPECT_EQ(FileNameInIni().size(), sizeof szFileName - 1);
}

TEST_F(FilePickerTest, ClicksPickAFileAndTheDrivesListHoldsTheRootAndTheHomeFolder) {
  // Set before the run so that the second entry of the drives list is a known folder.
  const ScopedVariable home("HOME", scratch().string());
  // neu.bmp does not exist, so finding ball.bmp in the ini file at the end proves that the click
  // chose it.
  StoreFileName((pictures_ / "neu.bmp").string());
  std::vector<std::string> places;
  Script("100 key alt+I\n");
  At(150, [&](HWND hDlg) { places = ComboOf(hDlg, cmb2); });
  // The list's position is known only once the picker is open, so the click is queued from inside
  // the probe, for times just after it. Ten pixels right and five down from the corner hit the
  // first line.
  At(200, [this](HWND hDlg) {  // the first line of the file list: ball.bmp
    RECT list{};
    GetWindowRect(GetDlgItem(hDlg, lst1), &list);
    Script("201 move " + std::to_string(list.left + 10) + " " + std::to_string(list.top + 5) + "\n202 click left\n");
  });
  // The click on OK closes the picker; the Return at 400 then confirms the configuration dialog,
  // which writes the entry.
  ClickItem(300, IDOK);
  Script("400 key Return\n");
  EXPECT_EQ(Run(), 1);

  ASSERT_GE(places.size(), 2u);
  EXPECT_EQ(places[0], "/");
  EXPECT_EQ(places[1], scratch().string());
  EXPECT_EQ(FileNameInIni(), (pictures_ / "ball.bmp").string());
}

// The hook's colours: white for the name field and the lists, light grey for the rest.
TEST_F(FilePickerTest, TheHookGivesThePickerTheConfigurationDialogsColours) {
  StoreFileName((pictures_ / "ball.bmp").string());
  RECT client{}, name{}, files{};
  Script("100 key alt+I\n");
  At(200, [&](HWND hDlg) {
    // The client rectangle starts at (0, 0) of the dialog, while the snapshot covers the whole
    // screen. Moving it by the dialog's origin on the screen makes it comparable with the two
    // window rectangles.
    GetClientRect(hDlg, &client);
    POINT origin{0, 0};
    ClientToScreen(hDlg, &origin);
    OffsetRect(&client, origin.x, origin.y);
    GetWindowRect(GetDlgItem(hDlg, edt1), &name);
    GetWindowRect(GetDlgItem(hDlg, lst1), &files);
  });
  // Taken at the same time as the probe, so the rectangles fit the picture.
  const auto picture = SnapshotAt(200);
  Script("300 key Escape\n400 key Escape\n");
  EXPECT_EQ(Run(), 1);

  const Snapshot shot = Snapshot::Read(picture);
  // A picture that could not be read has width 0 and stops the test here, before its pixels are
  // compared.
  ASSERT_EQ(shot.width, 640);
  // The points lie a few pixels inside each edge, clear of borders and text. The last one needs
  // the list's bottom to be empty, which holds with only two files shown.
  EXPECT_EQ(shot.pixel(client.left + 3, client.bottom - 3), 0xC0C0C0u) << "the dialog";
  EXPECT_EQ(shot.pixel(name.right - 3, name.bottom - 3), 0xFFFFFFu) << "the name field";
  EXPECT_EQ(shot.pixel(files.left + 60, files.bottom - 4), 0xFFFFFFu) << "below the last file";
}

}  // namespace
}  // namespace testing_support
