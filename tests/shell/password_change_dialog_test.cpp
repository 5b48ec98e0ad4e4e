// The change-password dialog, opened from the configuration dialog as a user opens it and
// driven by keys: its two modes, the field rules, what OK stores, and the boxes of a wrong
// old password, of new fields that differ and of help that cannot start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/utf8_characters.h"
#include "saver/configure_dialog.h"
#include "saver/settings.h"
#include "shell/password_dialogs.h"
#include "shell/password_scramble.h"
#include "shell/scrnsave.h"
#include "tests/saver/configure_run.h"

namespace testing_support {
namespace {

// The stored form of "quarle", in any case of letters.
const char kStoredQuarle[] = "w@$4@y";

// ConvertString works in place, so the text is taken by value and the caller's string stays as it
// was.
std::string Scrambled(std::string typed) {
  ConvertString(typed.data());
  return typed;
}

bool Enabled(HWND hDlg, INT id) { return IsWindowEnabled(GetDlgItem(hDlg, id)) != FALSE; }

std::string TextOf(HWND hDlg, INT id) {
  char text[64] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// What a probe saw of the change dialog.
struct Fields {
  // The defaults also describe a probe that never ran, so a test that expects a field to be off
  // needs a second check, such as the focus.
  bool old_on = false, new_on = false, confirm_on = false, ok_on = false;
  bool labels_follow = false;  // each label enabled as its field
  WORD default_id = 0;
  INT focus = 0;
};

Fields Look(HWND hDlg) {
  Fields f;
  f.old_on = Enabled(hDlg, ID_OLDPW);
  f.new_on = Enabled(hDlg, ID_NEWPW);
  f.confirm_on = Enabled(hDlg, ID_CONFIRMPW);
  f.ok_on = Enabled(hDlg, IDOK);
  f.labels_follow = Enabled(hDlg, ID_OLDPW_LABEL) == f.old_on && Enabled(hDlg, ID_NEWPW_LABEL) == f.new_on &&
                    Enabled(hDlg, ID_CONFIRMPW_LABEL) == f.confirm_on;
  // DM_GETDEFID puts the id in the low word and a flag in the high word, which has to be cut off
  // before comparing.
  f.default_id = LOWORD(SendMessage(hDlg, DM_GETDEFID, 0, 0));
  f.focus = GetDlgCtrlID(GetFocus());
  return f;
}

// A test writes the settings, queues keys with Script and probes with At, and only then calls Run,
// which plays both on one virtual clock in milliseconds. Probes get the active dialog and copy
// what they see into locals, because the dialogs are gone once Run returns.
class PasswordChangeDialogTest : public ConfigureRun {
 protected:
  // Protection on, so that "&Kennwort einstellen..." is enabled, and `stored` as the value.
  void Settings(const std::string& stored) {
    // An empty `stored` leaves out the whole [ScreenSaver] section, so the password is missing
    // rather than empty. StoredValue tells the two apart.
    WriteIni("[ScreenSaver.Quarle]\nPWProtected=1\n" +
             (stored.empty() ? std::string() : "\n[ScreenSaver]\nPassword=" + stored + "\n"));
  }

  // The configuration dialog opens at once; Alt+K opens the change dialog at 100 ms.
  void OpenChangeDialog() { Script("100 key alt+K\n"); }

  // The default "(none)" comes back only when the entry is missing. An entry with nothing after
  // the equals sign gives "".
  std::string StoredValue() {
    char value[64] = {};
    GetPrivateProfileString(szScreenSaver, szPassword, "(none)", value, sizeof value, szIniFile);
    return value;
  }

  // The change dialog's id and result, from the trace.
  std::vector<std::string> ChangeDialogEnds() {
    std::vector<std::string> results;
    // The configuration dialog leaves its own lines in the same trace, so only id 2000 is kept.
    // Results stay in the order the dialogs ended: "1" for OK, "0" for Cancel.
    for (const auto& line : TraceLines("enddialog"))
      if (TraceField(line, "id") == "2000") results.push_back(TraceField(line, "result"));
    return results;
  }
};

TEST_F(PasswordChangeDialogTest, WithoutAPasswordOkWaitsForANewOne) {
  Settings("");
  OpenChangeDialog();
  std::vector<Fields> seen;
  // The probes fall between the keys: at 200 nothing is typed, at 400 the field holds "a", at 600
  // it is empty again.
  At(200, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  Script("300 type a\n");
  At(400, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  Script("500 key Back\n");
  At(600, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  // The first Escape ends the change dialog, the second the configuration dialog beneath it;
  // without the second, Run would have a dialog still open.
  Script("700 key Escape\n800 key Escape\n");
  EXPECT_EQ(Run(), 1);

  // Stops here if a probe was missed, since the lines below index all three entries.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].old_on);
  EXPECT_TRUE(seen[0].new_on && seen[0].confirm_on);
  EXPECT_FALSE(seen[0].ok_on);
  // While OK is disabled the default button is Cancel, so Return does not reach a disabled button.
  EXPECT_EQ(seen[0].default_id, IDCANCEL);
  EXPECT_EQ(seen[0].focus, ID_NEWPW);
  EXPECT_TRUE(seen[1].ok_on) << "a typed new password enables OK";
  EXPECT_EQ(seen[1].default_id, IDOK);
  EXPECT_FALSE(seen[2].ok_on) << "emptied again";
  EXPECT_EQ(seen[2].default_id, IDCANCEL);
  for (const auto& f : seen) EXPECT_TRUE(f.labels_follow);
  EXPECT_EQ(ChangeDialogEnds(), std::vector<std::string>{"0"});
  EXPECT_EQ(StoredValue(), "(none)") << "Cancel writes nothing";
}

// Each typed character shows as a mark of its own: five characters, five asterisks with
// the field's white between them.
TEST_F(PasswordChangeDialogTest, FiveTypedCharactersShowAsFiveSeparateMarks) {
  Settings("");
  OpenChangeDialog();
  Script("200 type geheim\n210 key Back\n");
  RECT field{};
  std::string typed;
  At(300, [&](HWND hDlg) {
    GetWindowRect(GetDlgItem(hDlg, ID_NEWPW), &field);
    typed = TextOf(hDlg, ID_NEWPW);
  });
  const auto picture = SnapshotAt(300);
  Script("400 key Escape\n500 key Escape\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(typed, "gehei");
  const Snapshot shot = Snapshot::Read(picture);
  // The dark pixels inside the border, without the caret (the column that stands alone at
  // the text's end), in pieces that touch at a side or a corner.
  const int left = field.left + 1, top = field.top + 1, width = field.right - field.left - 2,
            height = field.bottom - field.top - 2;
  std::vector<std::vector<bool>> ink(static_cast<std::size_t>(height), std::vector<bool>(width, false));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ink[y][x] = shot.pixel(left + x, top + y) == 0;
  int caret_column = -1;
  for (int x = width - 1; x >= 0 && caret_column < 0; --x) {
    int dark = 0;
    for (int y = 0; y < height; ++y) dark += ink[y][x] ? 1 : 0;
    if (dark > height / 2) caret_column = x;
  }
  if (caret_column >= 0)
    for (int y = 0; y < height; ++y) ink[y][caret_column] = false;
  int marks = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!ink[y][x]) continue;
      ++marks;
      std::vector<std::pair<int, int>> stack{{x, y}};
      ink[y][x] = false;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || !ink[ny][nx]) continue;
            ink[ny][nx] = false;
            stack.push_back({nx, ny});
          }
      }
    }
  EXPECT_EQ(marks, 5);
}

TEST_F(PasswordChangeDialogTest, ANewPasswordIsStoredScrambledOwnerOnly) {
  Settings("");
  OpenChangeDialog();
  // The confirmation differs only in the case of letters: the two count as equal.
  Script("200 type quarle\n300 key Tab\n400 type QUARLE\n500 key Return\n600 key Escape\n");
  EXPECT_EQ(Run(), 1);

  EXPECT_EQ(ChangeDialogEnds(), std::vector<std::string>{"1"});
  EXPECT_EQ(StoredValue(), kStoredQuarle);
  EXPECT_EQ(boxes().size(), 0u);
  struct stat status {};
  ASSERT_EQ(::stat(ini().c_str(), &status), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
  // the owner, nothing for group and others.
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "a file that holds a password is its owner's alone";
}

TEST_F(PasswordChangeDialogTest, WithAPasswordTheNewFieldsWaitForTheOldOne) {
  Settings(kStoredQuarle);
  OpenChangeDialog();
  std::vector<Fields> seen;
  At(200, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  // "x" is not the stored password, yet it opens the new fields: they depend only on the old field
  // holding something. Whether it is right is settled at OK.
  Script("300 type x\n");
  At(400, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  Script("500 key Back\n");
  At(600, [&](HWND hDlg) { seen.push_back(Look(hDlg)); });
  Script("700 key Escape\n800 key Escape\n");
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(seen.size(), 3u);
  // Unlike the mode without a password, OK is enabled from the start, with every field still
  // empty.
  EXPECT_TRUE(seen[0].old_on && seen[0].ok_on);
  EXPECT_FALSE(seen[0].new_on || seen[0].confirm_on);
  EXPECT_EQ(seen[0].default_id, IDOK);
  EXPECT_EQ(seen[0].focus, ID_OLDPW);
  EXPECT_TRUE(seen[1].new_on && seen[1].confirm_on) << "the old field holds a character";
  EXPECT_FALSE(seen[2].new_on || seen[2].confirm_on) << "emptied again";
  for (const auto& f : seen) EXPECT_TRUE(f.labels_follow);
  EXPECT_EQ(StoredValue(), kStoredQuarle);
}

TEST_F(PasswordChangeDialogTest, RefusedEntriesShowTheirBoxEmptyTheirFieldsAndKeepTheStoredValue) {
  GetIniEntries();  // the texts of the boxes
  // The first case breaks both rules and expects only the box for the old password, which fixes
  // the order of the checks. The box texts are copied when the table is built, so GetIniEntries
  // has to come before it.
  const struct {
    const char* what;
    const char* keys;                       // typed into old, new and confirmation, then OK
    std::string box;                        // the one box shown
    std::vector<std::string> fields_after;  // old, new, confirmation
    INT focus_after;
  } cases[] = {
      {"wrong old password, new fields differing too",
       "type wrong\n210 key Tab\n220 type ab\n230 key Tab\n240 type cd",
       szBadOldPW,
       {"", "", ""},
       ID_OLDPW},
      {"new fields differ",
       "type QuArLe\n210 key Tab\n220 type ab\n230 key Tab\n240 type cd",
       szDifferentPW,
       {"QuArLe", "", ""},
       ID_NEWPW},
  };
  for (const auto& c : cases) {
    Settings(kStoredQuarle);
    // Boxes of the case before would otherwise spoil the count of one below.
    host_.clear_message_boxes();
    OpenChangeDialog();
    // The keys of a case start without a time, which is added here: "200 type wrong", then "210
    // key Tab" and so on. Return at 300 comes after the last of them.
    Script(std::string("200 ") + c.keys + "\n300 key Return\n");
    std::vector<std::string> fields;
    INT focus = 0;
    At(400, [&](HWND hDlg) {
      fields = {TextOf(hDlg, ID_OLDPW), TextOf(hDlg, ID_NEWPW), TextOf(hDlg, ID_CONFIRMPW)};
      focus = GetDlgCtrlID(GetFocus());
    });
    Script("500 key Escape\n600 key Escape\n");
    EXPECT_EQ(Run(), 1) << c.what;

    ASSERT_EQ(boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes()[0].text, c.box) << c.what;
    // "\xE4" is the a-umlaut in the Windows code page. The escape ends there because the "n" after
    // it is no hexadecimal digit.
    EXPECT_EQ(boxes()[0].caption, "Kennwort\xE4nderung") << c.what;
    EXPECT_EQ(boxes()[0].style, static_cast<uint32_t>(MB_OK | MB_ICONHAND)) << c.what;
    EXPECT_EQ(fields, c.fields_after) << c.what;
    // In both cases the focus lands on the first field that was emptied.
    EXPECT_EQ(focus, c.focus_after) << c.what;
    EXPECT_EQ(StoredValue(), kStoredQuarle) << c.what;
  }
}

// "пароль" and "中文" have no character that Windows-1252 holds. Stored, each would be the
// scramble of question marks, which any six (or two) such letters, or "??????", would match.
TEST_F(PasswordChangeDialogTest, ANewPasswordThatCannotBeStoredIsRefusedAndKeptForCorrection) {
  const char kRussian[] = "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C";  // пароль
  const struct {
    const char* what;
    std::string new_password, confirmation;
    INT focus_after;
    const char* correction;  // what is kept is selected, so typing replaces it
    const char* stored_after;
  } cases[] = {
      {"Cyrillic in both", kRussian, kRussian, ID_NEWPW, "500 type quarle\n510 key Tab\n520 type quarle\n", "QUARLE"},
      {"CJK in the confirmation only", "ab", "a\xE4\xB8\xAD\xE6\x96\x87", ID_CONFIRMPW, "500 type ab\n", "AB"},
  };
  for (const auto& c : cases) {
    Settings("");
    host_.clear_message_boxes();
    OpenChangeDialog();
    Script("200 type " + c.new_password + "\n210 key Tab\n220 type " + c.confirmation + "\n300 key Return\n");
    std::vector<size_t> lengths;
    INT focus = 0;
    At(400, [&](HWND hDlg) {
      lengths = {TextOf(hDlg, ID_NEWPW).size(), TextOf(hDlg, ID_CONFIRMPW).size()};
      focus = GetDlgCtrlID(GetFocus());
    });
    Script(std::string(c.correction) + "600 key Return\n700 key Escape\n");
    EXPECT_EQ(Run(), 1) << c.what;

    ASSERT_EQ(boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes()[0].text,
              "Das Kennwort enth\xE4lt Zeichen, die nicht gespeichert werden k\xF6nnen.\n\n"
              "Verwenden Sie nur Zeichen des westeurop\xE4ischen Zeichensatzes und versuchen Sie es erneut.");
    EXPECT_EQ(boxes()[0].caption, "Kennwort\xE4nderung");
    EXPECT_EQ(boxes()[0].style, static_cast<uint32_t>(MB_OK | MB_ICONHAND));
    const std::vector<size_t> kept = {host::SplitUtf8Characters(c.new_password).size(),
                                      host::SplitUtf8Characters(c.confirmation).size()};
    EXPECT_EQ(lengths, kept) << c.what << ": both fields keep what was typed";
    EXPECT_EQ(focus, c.focus_after) << c.what;
    EXPECT_EQ(ChangeDialogEnds(), std::vector<std::string>{"1"}) << c.what << ": the corrected entry is taken";
    EXPECT_EQ(StoredValue(), Scrambled(c.stored_after)) << c.what;
  }
}

// A password stored as question marks before such passwords were refused stays what it
// is, but a text that the code page cannot hold is never compared with it.
TEST_F(PasswordChangeDialogTest, AnOldPasswordThatCannotBeStoredMatchesNothing) {
  GetIniEntries();
  Settings(Scrambled("??????"));
  OpenChangeDialog();
  Script(
      "200 type \xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C\n210 key Tab\n220 type a\n230 key Tab\n"
      "240 type a\n300 key Return\n400 type ??????\n410 key Tab\n420 type b\n430 key Tab\n440 type b\n"
      "500 key Return\n600 key Escape\n");
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, szBadOldPW);
  EXPECT_EQ(ChangeDialogEnds(), std::vector<std::string>{"1"}) << "the typed question marks are the old password";
  EXPECT_EQ(StoredValue(), Scrambled("B"));
}

TEST_F(PasswordChangeDialogTest, EmptyNewFieldsRemoveThePasswordAndTheNextDialogHasNone) {
  Settings(kStoredQuarle);
  OpenChangeDialog();
  Fields next;
  // The new fields are left empty and so agree with each other, which makes OK store an empty
  // password. Alt+K then reopens the dialog within the same run, to see it with the changed
  // setting.
  Script("200 type quarle\n300 key Return\n400 key alt+K\n");
  At(500, [&](HWND hDlg) { next = Look(hDlg); });
  Script("600 key Escape\n700 key Escape\n");
  EXPECT_EQ(Run(), 1);

  // The entry is still there with an empty value; a missing one would read "(none)".
  EXPECT_EQ(StoredValue(), "");
  EXPECT_EQ(ChangeDialogEnds(), (std::vector<std::string>{"1", "0"}));
  EXPECT_FALSE(next.old_on) << "opened in the mode without a password";
  // Also proves that the probe ran: an untouched Fields has old_on false as well, but its focus is
  // 0.
  EXPECT_EQ(next.focus, ID_NEWPW);
}

TEST_F(PasswordChangeDialogTest, TheFieldsTakeTwentyCharactersAndTheStoredFormKeepsTheLength) {
  Settings("");
  OpenChangeDialog();
  // Five characters more than the fields take. Both fields cut the text at the same place, so the
  // entries still agree and OK accepts them.
  const std::string typed(25, 'z');
  Script("200 type " + typed + "\n300 key Tab\n400 type " + typed + "\n500 key Return\n600 key Escape\n");
  EXPECT_EQ(Run(), 1);
  // The expected value comes from the scramble itself, so this checks the cut and the length, not
  // the scrambled characters.
  EXPECT_EQ(StoredValue(), Scrambled(std::string(PW_MAX_LENGTH, 'z')));
}

TEST_F(PasswordChangeDialogTest, HelpThatCannotStartShowsItsBoxAndTheDialogStaysOpen) {
  Settings("");
  OpenChangeDialog();
  bool change_dialog_active = false;
  Script("200 key alt+H\n300 key F1\n");
  // Recognises the change dialog by its confirmation field, whichever dialog is active at that
  // moment.
  At(400, [&](HWND hDlg) { change_dialog_active = GetDlgItem(hDlg, ID_CONFIRMPW) != 0; });
  Script("500 key Escape\n600 key Escape\n");
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(boxes().size(), 2u) << "one for the button, one for F1";
  for (const Box& box : boxes()) {
    EXPECT_EQ(box.caption, "Quarle");
    EXPECT_EQ(box.text, "") << "the module has no text for it";
    EXPECT_EQ(box.style, static_cast<uint32_t>(MB_OK));
  }
  EXPECT_TRUE(change_dialog_active) << "the change dialog stays open";
  // A start that failed must not be remembered as help having been opened.
  EXPECT_EQ(bHelpCalled, FALSE);
}

}  // namespace
}  // namespace testing_support
