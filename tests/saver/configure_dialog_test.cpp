// The configuration dialog, run as the desktop runs it ("/c") and driven by keys and clicks:
// what it shows, what OK stores and in which order, what Cancel leaves alone, the password
// button's enabling, the help text, its look and its place on the screen.
#include <gtest/gtest.h>

#include "platform/module_image.h"
#include "platform/user_diagnostics.h"
#include "saver/configure_dialog.h"
#include "shell/module_image.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"
#include "tests/saver/configure_run.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/window_tree.h"

namespace testing_support {
namespace {

// The nine keys as OK writes them when nothing was changed from the defaults.
const std::vector<std::string> kDefaultWrites{
    "FileName=", "Speed=50", "xPosition=65426",   "yPosition=0",   "xVelocity=5",
    "Gravity=3", "Sound=1",  "Pause at bottom=1", "PWProtected=0",
};

std::string TextOf(HWND hDlg, INT id) {
  // Starts out all zero, so it is a valid empty string before anything is copied. Longer text is
  // cut to 127 characters.
  char text[128] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// What a probe saw of the dialog.
struct Seen {
  // In the order in which Look asks: speed, x position, y position, x velocity and gravity, as
  // text with the sign the user sees.
  std::vector<std::string> numbers;
  // Sound, pause and password protection, in that order; the tests pick them by index, so
  // checks[2] is the password box.
  std::vector<UINT> checks;
  bool set_password_enabled = false;
  // The control's id, not its window handle, so that it can be compared after the dialog is gone.
  INT focus = 0;
};

// Copies everything into plain values, because the windows no longer exist when Run returns and
// the tests compare. It has to be called from a probe while the dialog is open.
Seen Look(HWND hDlg) {
  Seen seen;
  for (INT id : {ID_SPEED, ID_XPOS, ID_YPOS, ID_XVELOCITY, ID_GRAVITY}) seen.numbers.push_back(TextOf(hDlg, id));
  for (INT id : {ID_SOUND, ID_PAUSE, ID_PASSWORDPROTECTED}) seen.checks.push_back(IsDlgButtonChecked(hDlg, id));
  seen.set_password_enabled = IsWindowEnabled(GetDlgItem(hDlg, ID_SETPASSWORD)) != FALSE;
  seen.focus = GetDlgCtrlID(GetFocus());
  return seen;
}

// The tests follow one pattern: At, Script, ClickItem and SnapshotAt schedule probes and input
// under a time, and then Run opens the dialog and comes back when it has closed. The schedule must
// be complete before Run, and a probe belongs between the inputs whose effect it is to see.
class ConfigureDialogTest : public ConfigureRun {};

TEST_F(ConfigureDialogTest, WithoutSettingsItShowsTheDefaultsAndOkStoresThemInOrder) {
  Seen seen;
  At(100, [&](HWND hDlg) { seen = Look(hDlg); });
  Script("200 key Return");
  EXPECT_EQ(Run(), 1);

  // The x position appears as -110 here but is stored as 65426, which is 65536 - 110.
  EXPECT_EQ(seen.numbers, (std::vector<std::string>{"50", "-110", "0", "5", "3"}));
  EXPECT_EQ(seen.checks, (std::vector<UINT>{1, 1, 0}));
  EXPECT_FALSE(seen.set_password_enabled);
  EXPECT_EQ(seen.focus, ID_SPEED);
  EXPECT_EQ(ProfileWrites(), kDefaultWrites);
  // With no file beforehand, the order of the lines is the order of the writes.
  EXPECT_EQ(IniBytes(),
            "[ScreenSaver.Quarle]\nFileName=\nSpeed=50\nxPosition=65426\nyPosition=0\nxVelocity=5\nGravity=3\n"
            "Sound=1\nPause at bottom=1\nPWProtected=0\n");
  const auto ends = TraceLines("enddialog");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(TraceField(ends[0], "id"), "2003");
  // Run returns 1 after a cancel as well, so only the result in the trace tells OK from Cancel.
  EXPECT_EQ(TraceField(ends[0], "result"), "1");
}

TEST_F(ConfigureDialogTest, EveryWayOfCancellingWritesNothing) {
  // Line ends, a comment, a foreign section and a number in its unsigned form are mixed in, so
  // that even a rewrite with equal values would change some byte.
  const std::string settings =
      "; written by hand\r\n[ScreenSaver.Quarle]\r\nGravity=65531\r\nFileName=/home/ball.bmp\r\n\r\n[Other]\r\nx=1\r\n";
  const struct {
    const char* what;
    std::function<void()> close;
  } cases[] = {
      {"Escape", [this] { Script("300 key Escape"); }},
      {"a click on Abbrechen", [this] { ClickItem(300, IDCANCEL); }},
      {"alt+F4", [this] { Script("300 key alt+F4"); }},
  };
  for (const auto& c : cases) {
    WriteIni(settings);
    // Edits made first are dropped with the dialog.
    Script("100 key alt+S\n110 type 12\n120 key alt+W\n");
    // Adds the closing input to the edits already scheduled, so the dialog has unsaved changes
    // when it is cancelled.
    c.close();
    EXPECT_EQ(Run(), 1) << c.what;
    EXPECT_EQ(ProfileWrites(), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(IniBytes(), settings) << c.what;
    const auto ends = TraceLines("enddialog");
    // A single line, although the loop runs the dialog three times: each round reads the trace of
    // its own run only.
    ASSERT_EQ(ends.size(), 1u) << c.what;
    EXPECT_EQ(TraceField(ends[0], "result"), "0") << c.what;
    // Neither the dialog nor one of its controls may outlive the run.
    EXPECT_EQ(platform::LiveWindowCount(), 0u) << c.what;
  }
}

TEST_F(ConfigureDialogTest, NumbersAreStoredAsTypedInTheirSixteenBitForm) {
  // Stored numbers are unsigned 16-bit and are shown signed: 65535 appears as -1 and 65533 as -3.
  WriteIni("[ScreenSaver.Quarle]\nxPosition=65426\nyPosition=65535\nGravity=65533\nSound=2\nPause at bottom=0\n");
  Seen before;
  At(50, [&](HWND hDlg) { before = Look(hDlg); });
  // Each alt key moves to a field with its text selected, so what is typed replaces the old
  // number: the x position becomes 400, with nothing left of -110. The y position is not touched
  // and must go back as the 65535 it came from.
  Script(
      "100 key alt+Z\n110 type abc\n"  // not a number: 0
      "200 key alt+X\n210 type 400\n"
      "300 key alt+V\n310 type -1\n"  // stored as 65535
      "400 key alt+S\n410 type -5\n"  // stored as 65531
      "500 key alt+N\n"               // Klang off
      "600 key Return\n");
  EXPECT_EQ(Run(), 1);

  EXPECT_EQ(before.numbers, (std::vector<std::string>{"50", "-110", "-1", "5", "-3"}));
  EXPECT_EQ(before.checks, (std::vector<UINT>{1, 0, 0}));  // 2 counts as on
  EXPECT_EQ(ProfileWrites(),
            (std::vector<std::string>{"FileName=", "Speed=0", "xPosition=400", "yPosition=65535", "xVelocity=65535",
                                      "Gravity=65531", "Sound=0", "Pause at bottom=0", "PWProtected=0"}));

  // The next time, the stored numbers show signed again.
  Seen after;
  // The file is not written anew, so this run reads what OK has just stored.
  At(50, [&](HWND hDlg) { after = Look(hDlg); });
  Script("100 key Escape");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(after.numbers, (std::vector<std::string>{"0", "400", "-1", "-1", "-5"}));
}

TEST_F(ConfigureDialogTest, ThePasswordCheckBoxEnablesTheSetPasswordButton) {
  // One entry per probe. The box is switched on by mouse, off by mouse and on again by key, and
  // the button has to follow it each time.
  std::vector<Seen> seen;
  const auto look = [&](HWND hDlg) { seen.push_back(Look(hDlg)); };
  ClickItem(100, ID_PASSWORDPROTECTED);
  At(150, look);
  ClickItem(200, ID_PASSWORDPROTECTED);
  At(250, look);
  Script("300 key alt+W\n");
  At(350, look);
  Script("400 key Return\n");
  EXPECT_EQ(Run(), 1);

  // Asserted because the lines below index the vector; a probe that did not run would leave it too
  // short.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].checks[2], 1u);
  EXPECT_TRUE(seen[0].set_password_enabled);
  EXPECT_EQ(seen[1].checks[2], 0u);
  EXPECT_FALSE(seen[1].set_password_enabled);
  EXPECT_EQ(seen[2].checks[2], 1u);
  EXPECT_TRUE(seen[2].set_password_enabled);
  // The password setting is the last of the nine keys written, so back() finds it.
  EXPECT_EQ(ProfileWrites().back(), "PWProtected=1");
}

TEST_F(ConfigureDialogTest, OkKeepsEveryOtherLineOfTheFile) {
  // The neighbouring sections are traps: [ScreenSaver] is the beginning of the wanted name, and
  // [ScreenSaver.Other] has a Speed of its own. The bytes above 0x7F must come through without any
  // conversion.
  const std::string before =
      "; Einstellungen\r\n"
      "[boot]\r\nshell=progman.exe\r\n\r\n"
      "[ScreenSaver]\r\nPassword=QUJD\r\n"
      "[ScreenSaver.Quarle]\r\n"
      "Gravity = 7\r\n"
      "Extra=keep me\r\n"
      "Speed=20\r\n"
      "[ScreenSaver.Other]\r\nSpeed=99\r\n"
      "[Gr\xFC\xDF"
      "e]\r\nText=\xE4\xF6\xFC\r\n";
  WriteIni(before);
  Script("100 key Return");
  EXPECT_EQ(Run(), 1);
  // Of the nine keys, Speed and Gravity exist with the values that OK stores, so their lines stay
  // in place, blanks included. The other seven follow at the end of the section, in the order of
  // the writes and with the CR LF of the file.
  const std::string after =
      "; Einstellungen\r\n"
      "[boot]\r\nshell=progman.exe\r\n\r\n"
      "[ScreenSaver]\r\nPassword=QUJD\r\n"
      "[ScreenSaver.Quarle]\r\n"
      "Gravity = 7\r\n"  // the same value: the line stays as it was
      "Extra=keep me\r\n"
      "Speed=20\r\n"
      "FileName=\r\nxPosition=65426\r\nyPosition=0\r\nxVelocity=5\r\nSound=1\r\nPause at bottom=1\r\n"
      "PWProtected=0\r\n"
      "[ScreenSaver.Other]\r\nSpeed=99\r\n"
      "[Gr\xFC\xDF"
      "e]\r\nText=\xE4\xF6\xFC\r\n";
  EXPECT_EQ(IniBytes(), after);
}

// OK stores the nine keys as one change; when the file cannot take it (here a symlink into
// a folder that is gone), a box over the dialog names the file and why, and nothing is made.
TEST_F(ConfigureDialogTest, ASaveThatFailsIsToldInABoxNamingTheFile) {
  std::filesystem::create_directories(ini().parent_path());
  // The link's target lies in a folder that does not exist, so the file can be neither opened nor
  // created.
  std::filesystem::create_symlink(scratch() / "gone" / "control.ini", ini());
  Script("200 key Return\n400 key Return\n");
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Fehler beim Speichern");
  EXPECT_EQ(boxes()[0].text, "Die Einstellungen konnten nicht in die Datei\n" + ini().string() +
                                 "\ngeschrieben werden: ihr Ordner fehlt.");
  EXPECT_EQ(boxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(TraceField(TraceLines("box").at(0), "owner"), "\"#32770\"") << "over the dialog";
  // All nine writes are traced although none reached the file: the trace shows what was asked for,
  // not what was stored.
  EXPECT_EQ(ProfileWrites(), kDefaultWrites);
  EXPECT_FALSE(std::filesystem::exists(scratch() / "gone"));
}

TEST_F(ConfigureDialogTest, F1AnywhereShowsTheFixedHelpText) {
  std::string gravity_after_f1;
  // The first F1 is pressed in the gravity field; the two Tabs move the focus on, so the second
  // one comes from a different control.
  Script("100 key alt+S\n200 key F1\n");
  At(250, [&](HWND hDlg) { gravity_after_f1 = TextOf(hDlg, ID_GRAVITY); });
  Script("300 key Tab\n310 key Tab\n320 key F1\n400 key Escape\n");
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(boxes().size(), 2u);
  for (const Box& box : boxes()) {
    EXPECT_EQ(box.text, "Insert your call to WinHelp() here.");
    EXPECT_EQ(box.caption, "Quarle");
    EXPECT_EQ(box.style, MB_OK);
  }
  EXPECT_EQ(TraceField(TraceLines("box").at(0), "owner"), "\"#32770\"");
  // Still the default value, with nothing typed into it.
  EXPECT_EQ(gravity_after_f1, "3") << "the edit never saw the key";
  EXPECT_EQ(ProfileWrites(), std::vector<std::string>{});
}

TEST_F(ConfigureDialogTest, TheSetPasswordButtonOpensTheChangeDialogOverIt) {
  HWND configure = 0, owner_of_change = 0;
  // The button starts out disabled, so the check box has to be switched on before the click can
  // work.
  Script("100 key alt+W\n");
  At(150, [&](HWND hDlg) { configure = hDlg; });
  ClickItem(200, ID_SETPASSWORD);
  // The same kind of probe now receives the change dialog, because that is the one open at this
  // time.
  At(300, [&](HWND hChange) { owner_of_change = GetWindowWord(hChange, GWW_HWNDPARENT); });
  // One Escape for each dialog: the first closes the inner one, the second the configuration.
  Script("400 key Escape\n500 key Escape\n");
  EXPECT_EQ(Run(), 1);
  // Without this check, two handles that were never filled in would both be 0 and would pass as
  // equal.
  EXPECT_NE(configure, 0);
  EXPECT_EQ(owner_of_change, configure);
  std::vector<std::string> ids;
  for (const auto& line : TraceLines("dialog")) ids.push_back(TraceField(line, "id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"2003", "2000"}));
}

// A stand-in for the change-password dialog, which ends with either button.
BOOL StandInChangePassword(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  // TRUE lets the dialog manager put the focus on the first control by itself.
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(hDlg, wParam == IDOK ? TRUE : FALSE);
    return TRUE;
  }
  // FALSE leaves all other messages to the default dialog handling.
  return FALSE;
}

// However the change-password dialog closes, the focus comes back to OK.
TEST_F(ConfigureDialogTest, AfterTheChangePasswordDialogTheFocusIsOnOk) {
  platform::ModuleImage module = QuarleModuleImage();
  std::vector<platform::ExportEntry> exports(module.exports.begin(), module.exports.end());
  for (auto& entry : exports)
    if (entry.name == "DLGCHANGEPASSWORD") entry.procedure = reinterpret_cast<void (*)()>(StandInChangePassword);
  module.exports = exports;
  hMainInstance = platform::LoadModuleImage(module);
  // Escape ends the inner dialog with FALSE and Return with TRUE, and the focus has to land on OK
  // after both.
  for (const char* close : {"Escape", "Return"}) {
    INT focus = 0;
    Script("100 key alt+W\n");
    ClickItem(200, ID_SETPASSWORD);
    Script(std::string("300 key ") + close + "\n");
    At(400, [&](HWND hDlg) {
      focus = GetDlgCtrlID(GetFocus());
      EXPECT_EQ(GetActiveWindow(), hDlg);
    });
    Script("500 key Escape\n");
    EXPECT_EQ(Run(), 1) << close;
    EXPECT_EQ(focus, IDOK) << close;
    const auto dialogs = TraceLines("dialog");
    // Shows that the inner dialog did open; otherwise the closing key would have gone to the
    // configuration dialog itself.
    ASSERT_EQ(dialogs.size(), 2u) << close;
    EXPECT_EQ(TraceField(dialogs[1], "id"), "2000") << close;
  }
}

// The dialog is owned by the window active when it opens for "/c", by none otherwise; no
// saver window exists meanwhile.
TEST_F(ConfigureDialogTest, OwnerByCommandTail) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = hMainInstance;
  wc.lpszClassName = "Desk";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND hDesk = CreateWindow("Desk", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, hMainInstance, nullptr);
  // Active before the first run, so it is the window that "/c" must pick as the owner.
  SetActiveWindow(hDesk);
  // "C" without the slash counts as "/c", while an empty tail and "/s 5" give a dialog without an
  // owner.
  for (const auto& [tail, owner] : {std::pair<const char*, HWND>{"/c", hDesk}, {"C", hDesk}, {"", 0}, {"/s 5", 0}}) {
    // Starts at 1 and not 0, because 0 is an expected answer here: a probe that never ran would
    // otherwise pass. The same holds for seen_saver.
    HWND seen_owner = 1;
    HWND seen_saver = 1;
    At(50, [&](HWND hDlg) {
      seen_owner = GetWindowWord(hDlg, GWW_HWNDPARENT);
      seen_saver = hMainWindow;
    });
    Script("100 key Escape");
    EXPECT_EQ(Run(tail), 1) << tail;
    EXPECT_EQ(seen_owner, owner) << tail;
    EXPECT_EQ(seen_saver, 0) << tail;
    // Activated again for the next round, which must not depend on where the closed dialog left
    // the activation.
    SetActiveWindow(hDesk);
  }
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(hDesk);
  UnregisterClass("Desk", hMainInstance);
}

// Light grey with white edits, centred on the screen, each control where the template puts it
// in the units of the dialog's font.
TEST_F(ConfigureDialogTest, ItIsLightGreyCentredWithItsControlsAtTheirTemplatePlaces) {
  // These are filled by the probe and used after Run, when the windows are gone. `label` receives
  // the rectangle of the IDCANCEL button.
  RECT window{}, client{}, speed{}, label{};
  platform::user::DialogUnits units{};
  std::vector<std::pair<INT, RECT>> places;  // each control's window, in client coordinates
  At(100, [&](HWND hDlg) {
    GetWindowRect(hDlg, &window);
    GetClientRect(hDlg, &client);
    // The client area's corner on the screen. It is added to the client rectangle, to find pixels
    // in the snapshot, and taken from each control's rectangle, to compare it with the template.
    POINT origin{0, 0};
    ClientToScreen(hDlg, &origin);
    OffsetRect(&client, origin.x, origin.y);
    units = platform::user::FindDialog(hDlg)->units;
    for (const HWND child : platform::user::FindWindow(hDlg)->children) {  // in template order
      RECT rect;
      GetWindowRect(child, &rect);
      OffsetRect(&rect, -origin.x, -origin.y);
      places.emplace_back(GetDlgCtrlID(child), rect);
    }
    GetWindowRect(GetDlgItem(hDlg, ID_SPEED), &speed);
    GetWindowRect(GetDlgItem(hDlg, IDCANCEL), &label);
  });
  // Taken at the same time as the probe, so that the rectangles fit the picture.
  const auto picture = SnapshotAt(100);
  Script("200 key Escape");
  EXPECT_EQ(Run(), 1);

  const int width = window.right - window.left, height = window.bottom - window.top;
  // The screen is 640 by 480. The half is truncated before the subtraction: a width of 201 would
  // give 320 - 100 = 220, where (640 - 201) / 2 would give 219.
  EXPECT_EQ(window.left, 320 - width / 2);
  EXPECT_EQ(window.top, 240 - height / 2);

  // The template is read again from the module's resources, so the expected places come from the
  // data itself and only the size of 207 by 192 units is written out here.
  const HRSRC resource = FindResource(hMainInstance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), RT_DIALOG);
  const HGLOBAL block = LoadResource(hMainInstance, resource);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  const auto dialog = platform::dialog::ReadDialogTemplate({bytes, SizeofResource(hMainInstance, resource)});
  GlobalUnlock(block);
  FreeResource(block);
  ASSERT_TRUE(dialog);
  const RECT size = platform::user::DialogUnitsToPixels(units, 0, 0, 207, 192);
  EXPECT_EQ(client.right - client.left, size.right);
  EXPECT_EQ(client.bottom - client.top, size.bottom);
  // The loop walks both lists by one index, so their lengths must agree before it starts.
  ASSERT_EQ(places.size(), dialog->items.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto& item = dialog->items[i];
    const RECT expected = platform::user::DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
    const RECT& rect = places[i].second;
    EXPECT_EQ(places[i].first, static_cast<INT>(item.id)) << "control " << i;
    EXPECT_TRUE(rect.left == expected.left && rect.top == expected.top && rect.right == expected.right &&
                rect.bottom == expected.bottom)
        << "control " << i << " (id " << item.id << ") at " << rect.left << "," << rect.top << "-" << rect.right << ","
        << rect.bottom;
  }

  const Snapshot shot = Snapshot::Read(picture);
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(shot.pixel(client.left + 4, client.bottom - 3), 0xC0C0C0u) << "the dialog's own background";
  EXPECT_EQ(shot.pixel(label.left - 5, label.top + 3), 0xC0C0C0u) << "between two controls";
  EXPECT_EQ(shot.pixel(speed.right - 3, speed.bottom - 3), 0xFFFFFFu) << "inside the interval's edit";
  EXPECT_NE(shot.pixel(window.left - 1, window.top - 1), 0xC0C0C0u) << "outside the dialog";
}

// The focused interval field shows its selected "50" as a band of highlighted cells, as wide
// as the text and the font's height, with the field white around it.
TEST_F(ConfigureDialogTest, TheFocusedIntervalShowsWhiteAroundItsHighlightedNumber) {
  RECT field{};
  SIZE text{};
  At(100, [&](HWND hDlg) {
    const HWND speed = GetDlgItem(hDlg, ID_SPEED);
    // A failed ASSERT in here leaves only the probe, not the test. The field then stays empty, no
    // band is found in it, and the check of band_right below fails the test.
    ASSERT_EQ(GetFocus(), speed);
    ASSERT_EQ(SendMessage(speed, EM_GETSEL, 0, 0), MAKELONG(0, 2)) << "the whole number is selected";
    GetWindowRect(speed, &field);
    const HDC hdc = GetDC(speed);
    // A fresh device context has the system font; the edit's own font must be selected first, or
    // the measured width would not be that of the drawn number.
    SelectObject(hdc, static_cast<HFONT>(SendMessage(speed, WM_GETFONT, 0, 0)));
    GetTextExtentPoint(hdc, "50", 2, &text);
    ReleaseDC(speed, hdc);
  });
  const auto picture = SnapshotAt(100);
  Script("200 key Escape");
  EXPECT_EQ(Run(), 1);
  const Snapshot shot = Snapshot::Read(picture);
  const uint32_t highlight = GetSysColor(COLOR_HIGHLIGHT), white = 0xFFFFFF;
  // A system colour keeps red in its lowest byte, while the snapshot's pixels keep it in the
  // highest of the three, so red and blue change places: 0x800000 becomes 0x000080.
  const uint32_t highlight_rgb = ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
  // The band: from the text's left edge (border and margin in), centred in the field.
  int band_left = INT32_MAX, band_right = -1, band_top = INT32_MAX, band_bottom = -1;
  // Finds the smallest rectangle around all the highlighted pixels, leaving out the border of one
  // pixel. The limits start reversed, so band_right stays at -1 if there are none.
  for (int y = field.top + 1; y < field.bottom - 1; ++y)
    for (int x = field.left + 1; x < field.right - 1; ++x) {
      const uint32_t c = shot.pixel(x, y);
      if (c == highlight_rgb) {
        band_left = std::min(band_left, x), band_right = std::max(band_right, x);
        band_top = std::min(band_top, y), band_bottom = std::max(band_bottom, y);
      }
    }
  ASSERT_NE(band_right, -1) << "the selection shows";
  EXPECT_EQ(band_left, field.left + 3);
  // Both edges belong to the band, hence the 1 added to the difference.
  EXPECT_EQ(band_right - band_left + 1, text.cx) << "as wide as the number";
  EXPECT_EQ(band_bottom - band_top + 1, text.cy) << "the font's height";
  int ink = 0;
  for (int y = field.top + 1; y < field.bottom - 1; ++y)
    for (int x = field.left + 1; x < field.right - 1; ++x) {
      const bool in_band = x >= band_left && x <= band_right && y >= band_top && y <= band_bottom;
      // The column just right of the band is skipped, because the caret may or may not be showing
      // there when the picture is taken.
      const bool caret = x == band_right + 1 && y >= band_top && y <= band_bottom;  // black, or hidden
      const uint32_t c = shot.pixel(x, y);
      if (caret) continue;
      if (in_band && c == white) ++ink;
      // Outside the band every pixel must be white; inside it any colour passes, and only the
      // white ones are counted as parts of the digits.
      EXPECT_TRUE(in_band || c == white) << "the field around the band at " << x << ", " << y;
    }
  EXPECT_GT(ink, 10) << "the number is drawn in the band, in the highlight's text colour";
}

}  // namespace
}  // namespace testing_support
