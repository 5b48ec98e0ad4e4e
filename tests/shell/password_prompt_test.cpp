// A protected saver asks for the password before it closes: the prompt over the running
// saver, the right password in any case, the notice of a wrong one, and every other way
// out refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/password_dialogs.h"
#include "shell/password_scramble.h"
#include "shell/scrnsave.h"
#include "tests/saver/configure_run.h"
#include "tests/support/saver_image.h"

namespace testing_support {
namespace {

constexpr UINT kPromptId = 2001;
constexpr UINT kNoticeId = 2002;

class PasswordPromptTest : public ConfigureRun {
 protected:
  void SetUp() override {
    ConfigureRun::SetUp();
    const auto image = write_file("ball.bmp", SolidImageBmp(40, 30));
    // "w@$4@y" is the stored form of "quarle".
    WriteIni("[ScreenSaver.Quarle]\nFileName=" + image.string() +
             "\nPWProtected=1\n\n[ScreenSaver]\nPassword=w@$4@y\n");
  }

  // The ids of the dialogs the run opened, in order, and the results they ended with.
  std::vector<std::string> Dialogs(const char* ev) const {
    std::vector<std::string> ids;
    for (const auto& line : TraceLines(ev)) {
      const std::string id = TraceField(line, "id");
      ids.push_back(ev == std::string("enddialog") ? id + "=" + TraceField(line, "result") : id);
    }
    return ids;
  }

  // The virtual time of the n-th trace line of `ev` whose id is `id`.
  uint64_t TimeOf(const char* ev, UINT id, std::size_t n = 0) const {
    std::size_t seen = 0;
    for (const auto& line : TraceLines(ev))
      if (TraceField(line, "id") == std::to_string(id) && seen++ == n) return std::stoull(TraceField(line, "t"));
    ADD_FAILURE() << "no " << ev << " " << id;
    return 0;
  }
};

// The stored form is the same whatever the case typed, and so is the match.
class RightPasswordTest : public PasswordPromptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RightPasswordTest, EndsTheSaverFromACentredPromptNamedAfterIt) {
  std::string caption;
  RECT rect{};
  INT focus = 0;
  std::string field;
  // A typed key wakes the saver: its character belongs to the saver, not to the prompt.
  Script("1000 type x\n");
  At(1100, [&](HWND hDlg) {
    char text[64] = {};
    GetWindowText(hDlg, text, sizeof text);
    caption = text;
    GetDlgItemText(hDlg, ID_PASSWORD, text, sizeof text);
    field = text;
    GetWindowRect(hDlg, &rect);
    focus = GetDlgCtrlID(GetFocus());
  });
  Script(std::string("1200 type ") + GetParam() + "\n1300 key Return\n");
  EXPECT_EQ(Run("/s"), 0);

  EXPECT_EQ(Dialogs("dialog"), std::vector<std::string>{"2001"});
  EXPECT_EQ(Dialogs("enddialog"), std::vector<std::string>{"2001=1"});
  EXPECT_EQ(caption, "Quarle");
  EXPECT_EQ(focus, ID_PASSWORD);
  EXPECT_EQ(field, "");
  // Centred on the 640 x 480 screen, to the truncation of the halves.
  EXPECT_LE(std::abs((rect.left + rect.right) - 640), 1);
  EXPECT_LE(std::abs((rect.top + rect.bottom) - 480), 1);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, RightPasswordTest, ::testing::Values("quarle", "QUARLE", "QuArLe"));

TEST_F(PasswordPromptTest, AWrongPasswordShowsTheNoticeOnceAndTheNextInputAsksAgain) {
  std::string notice_caption;
  Script("1000 key x\n1100 type wrong\n1200 key Return\n");
  At(1300, [&](HWND hNotice) {
    char text[64] = {};
    GetWindowText(hNotice, text, sizeof text);
    notice_caption = text;
  });
  Script("1400 key Return\n");
  // The saver runs on, and the next input opens a fresh prompt.
  Script("3000 key x\n3100 type quarle\n3200 key Return\n");
  EXPECT_EQ(Run("/s"), 0);

  EXPECT_EQ(Dialogs("dialog"), (std::vector<std::string>{"2001", "2002", "2001"}));
  EXPECT_EQ(Dialogs("enddialog"), (std::vector<std::string>{"2002=1", "2001=0", "2001=1"}));
  EXPECT_EQ(notice_caption, "Quarle");
  EXPECT_GE(TimeOf("dialog", kPromptId, 1), 3000u) << "the second prompt came with the second key";
  EXPECT_LT(TimeOf("enddialog", kNoticeId), 3000u);
}

// A window manager's close (WM_DELETE_WINDOW, from it or any other program) is a close
// request like a key: it opens the prompt, and while the prompt is open every further one is
// swallowed. Only the right password ends the saver.
TEST_F(PasswordPromptTest, ClosesFromTheDesktopGoThroughThePromptHoweverManyCome) {
  for (const uint64_t at : {1000, 1100, 1150, 1200}) AskToEnd(at);
  Script("1300 key Escape\n");  // cancelled: the saver runs on
  for (const uint64_t at : {2000, 2100, 2200}) AskToEnd(at);
  Script("2300 type quarle\n2400 key Return\n");
  EXPECT_EQ(Run("/s"), 0);
  EXPECT_EQ(Dialogs("enddialog"), (std::vector<std::string>{"2001=0", "2001=1"}));
  EXPECT_GE(TimeOf("enddialog", kPromptId, 1), 2400u) << "the saver ended by the password";
}

// A password stored as question marks (as "пароль" was before such passwords were refused)
// is matched by typed question marks only: letters that the code page cannot hold are
// never compared, so six Cyrillic or CJK letters show the notice and the saver runs on.
TEST_F(PasswordPromptTest, LettersThatTheCodePageCannotHoldMatchNoStoredPassword) {
  std::string stored = "??????";
  ConvertString(stored.data());
  WriteIni("[ScreenSaver.Quarle]\nPWProtected=1\n\n[ScreenSaver]\nPassword=" + stored + "\n");
  Script("1000 key x\n1100 type \xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C\n1200 key Return\n1400 key Return\n");
  Script(
      "2000 key x\n2100 type \xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\n"
      "2200 key Return\n2400 key Return\n");
  Script("3000 key x\n3100 type ??????\n3200 key Return\n");
  EXPECT_EQ(Run("/s"), 0);
  EXPECT_EQ(Dialogs("enddialog"), (std::vector<std::string>{"2002=1", "2001=0", "2002=1", "2001=0", "2001=1"}));
}

// Nothing but OK with the right password lets the saver go, and no input opens a second
// prompt; the saver keeps moving and sounding behind the prompt.
TEST_F(PasswordPromptTest, NoOtherWayOutAndTheSaverAnimatesBehindThePrompt) {
  Script(
      "1000 key x\n"
      "1100 key alt+F4\n"
      "1200 key alt+Escape\n"
      "1300 key alt+shift+Escape\n"
      "1400 key ctrl+Escape\n"
      "1500 key alt+Space\n1600 key c\n"
      "1800 move 5 5\n1900 click left\n"
      "2000 key y\n"
      "2100 move 600 400\n");
  HWND prompt_at_1150 = 0, prompt_at_12000 = 0;
  At(1150, [&](HWND active) { prompt_at_1150 = active; });
  At(12000, [&](HWND active) { prompt_at_12000 = active; });
  Script("12100 type quarle\n12200 key Return\n");
  EXPECT_EQ(Run("/s"), 0);

  EXPECT_NE(prompt_at_1150, 0);
  EXPECT_EQ(prompt_at_12000, prompt_at_1150) << "the same prompt is still the active window";
  EXPECT_EQ(Dialogs("dialog"), std::vector<std::string>{"2001"}) << "one prompt, no second";
  EXPECT_EQ(Dialogs("enddialog"), std::vector<std::string>{"2001=1"});
  const uint64_t opened = TimeOf("dialog", kPromptId), closed = TimeOf("enddialog", kPromptId);
  const auto sounds = TraceLines("sound");

  const auto played_behind = std::count_if(sounds.begin(), sounds.end(), [&](const std::string& line) {
    const uint64_t t = std::stoull(TraceField(line, "t"));
    return TraceField(line, "op") == "\"play\"" && t > opened && t < closed;
  });
  EXPECT_GT(played_behind, 0) << "the image bounced, with its sound, while the prompt was up";
}

TEST_F(PasswordPromptTest, CloseIsGreyInThePromptsSystemMenu) {
  UINT close_state = 0;
  Script("1000 key x\n");
  // EnableMenuItem answers with the state the item had: greying it again tells it.
  At(1100, [&](HWND hDlg) {
    close_state = static_cast<UINT>(EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED));
  });
  Script("1200 key Escape\n1300 key x\n1400 type quarle\n1500 key Return\n");
  EXPECT_EQ(Run("/s"), 0);

  EXPECT_EQ(close_state & (MF_GRAYED | MF_DISABLED), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(Dialogs("enddialog"), (std::vector<std::string>{"2001=0", "2001=1"})) << "Escape cancels the prompt";
}

TEST_F(PasswordPromptTest, WithProtectionOnButNoPasswordAnEmptyEntryLetsTheSaverGo) {
  WriteIni("[ScreenSaver.Quarle]\nFileName=" + (scratch() / "ball.bmp").string() + "\nPWProtected=1\n");
  Script("1000 key x\n1100 key Return\n");
  EXPECT_EQ(Run("/s"), 0);
  EXPECT_EQ(Dialogs("enddialog"), std::vector<std::string>{"2001=1"});
}

}  // namespace
}  // namespace testing_support
