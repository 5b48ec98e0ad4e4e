// The resource script converter: DIALOG statements become the templates they describe, with
// the defaults of each statement, and broken scripts are refused with the line at fault.
#include "tests/support/tool_run.h"
#include "tools/rc_dialogs/rc_script.h"
#include "win16/user.h"

namespace testing_support {
namespace {

using platform::dialog::DialogTemplate;
using platform::dialog::ItemTemplate;
using rc_dialogs::ParseResourceScript;

// Parses a script that must hold exactly one dialog. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value; a script without dialogs yields an empty template,
// so the caller's checks fail instead of reading past the vector.
DialogTemplate OnlyDialog(const std::string& script) {
  const rc_dialogs::ScriptResult result = ParseResourceScript(script);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.dialogs.size(), 1u);
  return result.dialogs.empty() ? DialogTemplate{} : result.dialogs[0].dialog;
}

TEST(RcDialogsTest, DialogHeaderAndOptions) {
  const rc_dialogs::ScriptResult result = ParseResourceScript(
      "#define DLG_CONFIG 2003\n"
      "DLG_CONFIG DIALOG DISCARDABLE 79, 31, 207, 192\n"
      "STYLE WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_MODALFRAME\n"
      "CAPTION \"Lumidor: Quarle\"\n"
      "FONT 8, \"Helv\"\n"
      "BEGIN\nEND\n"
      "Named DIALOG 0, 0, 10, 10 { }\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.dialogs.size(), 2u);
  const DialogTemplate& config = result.dialogs[0].dialog;
  // The name from #define is replaced by its number. An undefined name, as in the second dialog,
  // stays a name.
  EXPECT_EQ(result.dialogs[0].id.number, std::optional<WORD>(2003));
  // The STYLE line amounts to 0x90080080; WS_CAPTION adds 0x00C00000 and DS_SETFONT adds 0x40.
  EXPECT_EQ(config.style, 0x90C800C0u) << "CAPTION adds WS_CAPTION, FONT adds DS_SETFONT";
  EXPECT_EQ(config.x, 79);
  EXPECT_EQ(config.cy, 192);
  EXPECT_EQ(config.caption, "Lumidor: Quarle");
  EXPECT_EQ(config.point_size, 8);
  EXPECT_EQ(config.face_name, "Helv");
  EXPECT_EQ(result.dialogs[1].id.name, "Named");
  // This dialog also uses braces, which stand for BEGIN and END.
  EXPECT_EQ(result.dialogs[1].dialog.style, WS_POPUP | WS_BORDER | WS_SYSMENU) << "without STYLE";
}

TEST(RcDialogsTest, EachControlStatementHasItsClassAndDefaultStyle) {
  const DialogTemplate dialog = OnlyDialog(
      "1 DIALOG 0, 0, 100, 100\nBEGIN\n"
      "  LTEXT \"&Name:\", -1, 1, 2, 3, 4\n"
      "  CTEXT \"c\", 2, 0, 0, 1, 1\n"
      "  RTEXT \"r\", 3, 0, 0, 1, 1\n"
      "  EDITTEXT 201, 5, 6, 7, 8, ES_PASSWORD\n"
      "  DEFPUSHBUTTON \"OK\", IDOK, 0, 0, 1, 1, WS_GROUP\n"
      "  PUSHBUTTON \"Abbrechen\", IDCANCEL, 0, 0, 1, 1\n"
      "  AUTOCHECKBOX \"Kla&ng\", 206, 0, 0, 1, 1, NOT WS_TABSTOP\n"
      "  CHECKBOX \"c\", 7, 0, 0, 1, 1\n"
      "  RADIOBUTTON \"r\", 8, 0, 0, 1, 1\n"
      "  AUTORADIOBUTTON \"a\", 9, 0, 0, 1, 1\n"
      "  GROUPBOX \"Info\", 2005, 0, 0, 1, 1\n"
      "  LISTBOX 10, 0, 0, 1, 1, LBS_SORT | WS_VSCROLL\n"
      "  COMBOBOX 11, 0, 0, 1, 1, CBS_DROPDOWNLIST\n"
      "  SCROLLBAR 12, 0, 0, 1, 1, SBS_VERT\n"
      "  ICON 100, 108, 3, 3\n"
      "  CONTROL \"&Zeitinterval in:\", -1, \"static\", 0x50000000, 10, 62, 55, 8\n"
      "  CONTROL \"\", 13, \"cpArrow\", WS_TABSTOP | NOT WS_VISIBLE, 1, 2, 3, 4\n"
      "END\n");
  // The styles each control starts from, 0x50000000 together. The numeric styles in the table
  // contain them already.
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  // One entry per statement, in the order of the script: position, size, id, style, class, text.
  // An id of -1 becomes 0xFFFF. EDITTEXT's 0x50810020 is the child styles with WS_BORDER,
  // WS_TABSTOP and ES_PASSWORD. NOT takes a default away: control 206 loses its tab stop and
  // control 13 its visibility. ICON keeps the number 100 in place of a text and has size 0, as the
  // statement gives none. CONTROL with class "static" gets no WS_GROUP, unlike LTEXT.
  const std::vector<ItemTemplate> expected{
      {1, 2, 3, 4, 0xFFFF, kChild | WS_GROUP | SS_LEFT, "static", {"&Name:", {}}, {}},
      {0, 0, 1, 1, 2, kChild | WS_GROUP | SS_CENTER, "static", {"c", {}}, {}},
      {0, 0, 1, 1, 3, kChild | WS_GROUP | SS_RIGHT, "static", {"r", {}}, {}},
      {5, 6, 7, 8, 201, 0x50810020, "edit", {"", {}}, {}},
      {0, 0, 1, 1, IDOK, 0x50030001, "button", {"OK", {}}, {}},
      {0, 0, 1, 1, IDCANCEL, 0x50010000, "button", {"Abbrechen", {}}, {}},
      {0, 0, 1, 1, 206, kChild | BS_AUTOCHECKBOX, "button", {"Kla&ng", {}}, {}},
      {0, 0, 1, 1, 7, kChild | WS_TABSTOP | BS_CHECKBOX, "button", {"c", {}}, {}},
      {0, 0, 1, 1, 8, kChild | BS_RADIOBUTTON, "button", {"r", {}}, {}},
      {0, 0, 1, 1, 9, kChild | BS_AUTORADIOBUTTON, "button", {"a", {}}, {}},
      {0, 0, 1, 1, 2005, 0x50000007, "button", {"Info", {}}, {}},
      {0, 0, 1, 1, 10, kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, "listbox", {"", {}}, {}},
      {0, 0, 1, 1, 11, kChild | WS_TABSTOP | CBS_DROPDOWNLIST, "combobox", {"", {}}, {}},
      {0, 0, 1, 1, 12, kChild | SBS_VERT, "scrollbar", {"", {}}, {}},
      {3, 3, 0, 0, 108, 0x50000003, "static", {"", 100}, {}},
      {10, 62, 55, 8, 0xFFFF, 0x50000000, "static", {"&Zeitinterval in:", {}}, {}},
      {1, 2, 3, 4, 13, WS_CHILD | WS_TABSTOP, "cpArrow", {"", {}}, {}},
  };
  // The loop below indexes both lists, so a difference in length must end the test here.
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(dialog.items[i], expected[i]) << "control " << i;
}

TEST(RcDialogsTest, StringsCommentsAndNumbers) {
  const DialogTemplate dialog = OnlyDialog(
      "// a comment\n/* and a block\n comment */ 7 DIALOG 0x10, -2, 10, 10\n"
      "CAPTION \"Sag \"\"Hallo\"\"\\tdann\"\n"
      "BEGIN LTEXT \"Spa\xDF\", 65535, 0, 0, 1, 1 END\n");
  EXPECT_EQ(dialog.x, 16);
  EXPECT_EQ(dialog.y, -2);
  // Inside a string a doubled quote stands for one quote, and \t becomes a tab.
  EXPECT_EQ(dialog.caption, "Sag \"Hallo\"\tdann");
  ASSERT_EQ(dialog.items.size(), 1u);
  // The parser passes the byte 0xDF through as it is. Turning UTF-8 into Windows-1252 is tested
  // with the whole tool further down.
  EXPECT_EQ(dialog.items[0].text.name, "Spa\xDF");
  // 65535 and the -1 of the test above are the same 16-bit id.
  EXPECT_EQ(dialog.items[0].id, 0xFFFF);
}

TEST(RcDialogsTest, BrokenScriptsNameTheLineAtFault) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"1 DIALOG 0, 0, 1, 1\nSTYLE WS_NOSUCH\nBEGIN\nEND\n", "line 2: unknown name WS_NOSUCH"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", "line 3: ',' expected"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a, 1, 0, 0, 1, 1\nEND\n",
       "line 3: a string that does not end on its line"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  BITMAP 1, 0, 0\nEND\n", "line 3: unknown control statement BITMAP"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n", "line 3: a control statement expected"},
      {"#include \"ids.h\"\n", "line 1: only #define NAME VALUE is understood here"},
      {"\n1 STRINGTABLE\n", "line 2: only DIALOG resources are converted"},
      {"1 DIALOG 0, 0, 70000, 1\nBEGIN\nEND\n", "line 1: a position or size outside 16 bits"},
      {"1 DIALOG 0, 0, 1, 1 /* open\n", "line 1: a comment that does not end"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\\q\", 1, 0, 0, 1, 1\nEND\n", "line 3: an unknown escape \\q"},
  };
  for (const Case& one : cases) {
    const rc_dialogs::ScriptResult result = ParseResourceScript(one.script);
    EXPECT_EQ(result.error, one.error) << one.script;
    // A script with an error yields no dialogs, so a caller cannot go on with half a result.
    EXPECT_TRUE(result.dialogs.empty());
  }
}

class RcDialogsToolTest : public PlatformTest {
 protected:
  // Writes the script to a file and runs the converter on it. The last argument is the name that
  // the generated function must carry.
  ToolRun Convert(const std::string& script_text, const std::filesystem::path& output) {
    const auto script = write_file("dialogs.rc", script_text);
    return RunTool(RC_DIALOGS_PATH, script.string() + " " + output.string() + " MyDialogs", scratch() / "stderr.txt");
  }
};

TEST_F(RcDialogsToolTest, WritesASourceWithTheTemplatesOrNothingAtAll) {
  const auto output = scratch() / "dialogs.cpp";
  // The script is UTF-8: the two bytes of the caption are one letter, which is the single byte
  // 0xE4 in Windows-1252.
  const ToolRun good = Convert("5 DIALOG 0, 0, 1, 1\nCAPTION \"\xC3\xA4\"\nBEGIN\nEND\n", output);
  EXPECT_EQ(good.status, 0) << good.err;
  const std::string source = ReadFileBytes(output);
  EXPECT_NE(source.find("std::span<const platform::ResourceEntry> MyDialogs()"), std::string::npos);
  EXPECT_NE(source.find("{RT_DIALOG, MAKEINTRESOURCE(5), kDialog0, sizeof kDialog0}"), std::string::npos);
  // The space and the comma keep the search from matching the end of a longer number such as 1228.
  EXPECT_NE(source.find(" 228,"), std::string::npos) << "the caption's \xC3\xA4 as the byte 0xE4";
  // The file of the good run has to go first, or the check that the failed run wrote nothing would
  // find it.
  std::filesystem::remove(output);
  const ToolRun bad = Convert("5 DIALOG 0, 0, 1\n", output);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("dialogs.rc: line 2: ',' expected"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(output));
  // The first character, the euro sign, does exist in Windows-1252, so the check mark after it is
  // what makes the tool refuse the text.
  const ToolRun foreign = Convert("5 DIALOG 0, 0, 1, 1\nCAPTION \"\xE2\x82\xAC\xE2\x9C\x93\"\nBEGIN\nEND\n", output);
  EXPECT_EQ(foreign.status, 1) << "a check mark has no place in Windows-1252";
  EXPECT_NE(foreign.err.find("not UTF-8 text that Windows-1252 can hold"), std::string::npos) << foreign.err;
}

}  // namespace
}  // namespace testing_support
