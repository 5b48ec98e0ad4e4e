// The module's own dialogs open from its resources, with their tab order, their first focus
// and their mnemonics.
#include "shell/default_saver_proc.h"
#include "shell/skeleton.h"
#include "tests/user/dialog_test_support.h"
#include "user/dialog_template.h"

namespace testing_support {
namespace {

class ModuleDialogsTest : public DialogTest {
 protected:
  // Works on the real templates of the module, but with RecordingDialogProc as the dialog
  // procedure, so what is tested is the resource and not the saver's own handling.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterStandIns(hMainInstance);
  }

  // The ids of the tab stops in their order, and the control that has the focus, once the
  // dialog has opened.
  struct Opened {
    std::vector<INT> tab_stops;
    INT focus = 0;
    DWORD style = 0;
  };
  // Creates the dialog, reads what is wanted while the window still exists and destroys it again.
  // A dialog that can't be created fails the test and gives an empty result, so the cases after it
  // still run.
  static Opened Open(WORD id) {
    const HWND hDlg = CreateDialog(hMainInstance, MAKEINTRESOURCE(id), 0, RecordingDialogProc);
    Opened opened;
    EXPECT_NE(hDlg, 0) << "dialog " << id;
    if (hDlg == 0) return opened;
    opened.focus = GetDlgCtrlID(GetFocus());
    opened.style = static_cast<DWORD>(GetWindowLong(hDlg, GWL_STYLE));
    const HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
    // GetNextDlgTabItem wraps round at the end, so the walk stops once it is back at the first
    // stop. A dialog without tab stops gives 0 at once and leaves the list empty.
    for (HWND at = first; at != 0;) {
      opened.tab_stops.push_back(GetDlgCtrlID(at));
      at = GetNextDlgTabItem(hDlg, at, FALSE);
      if (at == first) break;
    }
    DestroyWindow(hDlg);
    return opened;
  }
};

TEST_F(ModuleDialogsTest, EachDialogOpensWithItsTabOrderAndFirstFocus) {
  struct Case {
    WORD id;
    std::vector<INT> tab_stops;
  };
  const Case cases[] = {
      {DLG_SCRNSAVECONFIGURE, {201, 202, 203, 204, 205, 206, 207, 1, 2, 209, 208, 211}},
      {2000, {104, 105, 106, 1, 109, 2}},
      {DLG_GETPASSWORD, {107, 1, 2}},
      {2002, {1}},
  };
  for (const Case& one : cases) {
    const Opened opened = Open(one.id);
    EXPECT_EQ(opened.tab_stops, one.tab_stops) << "dialog " << one.id;
    // The first focus belongs to the first tab stop: 201 in the configuration dialog, 104 in
    // dialog 2000.
    EXPECT_EQ(opened.focus, one.tab_stops.front()) << "dialog " << one.id;
  }
}

TEST_F(ModuleDialogsTest, TemplatesCarryTheirStylesFontsAndCaptions) {
  struct Case {
    WORD id;
    DWORD style;
    const char* face;
    const char* caption;
    std::size_t controls;
  };
  // In the caption of 2000 the escape \xC4 is one byte, the capital A with umlaut in the Windows
  // code page. It ends by itself because the n behind it is no hexadecimal digit.
  const Case cases[] = {
      {DLG_SCRNSAVECONFIGURE, 0x90C800C0, "Helv", "Lumidor: Quarle", 22},
      {2000, 0x80C800C0, "MS Sans Serif", "\xC4nderung des Kennwortes", 9},
      {DLG_GETPASSWORD, 0x80C800C0, "MS Sans Serif", "Graphics", 6},
      {2002, 0x80C800C0, "MS Sans Serif", "Graphics", 3},
  };
  for (const Case& one : cases) {
    const HRSRC resource = FindResource(hMainInstance, MAKEINTRESOURCE(one.id), RT_DIALOG);
    const HGLOBAL block = LoadResource(hMainInstance, resource);
    ASSERT_NE(block, 0) << "dialog " << one.id;
    const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
    // The template is parsed while the block is locked; the comparisons below use the parsed
    // result after the block has been released.
    const auto dialog = platform::dialog::ReadDialogTemplate({bytes, SizeofResource(hMainInstance, resource)});
    GlobalUnlock(block);
    FreeResource(block);
    ASSERT_TRUE(dialog) << "dialog " << one.id;
    EXPECT_EQ(dialog->style, one.style) << "dialog " << one.id;
    EXPECT_EQ(dialog->point_size, 8) << "dialog " << one.id;
    EXPECT_EQ(dialog->face_name, one.face) << "dialog " << one.id;
    EXPECT_EQ(dialog->caption, one.caption) << "dialog " << one.id;
    EXPECT_EQ(dialog->items.size(), one.controls) << "dialog " << one.id;
  }
}

TEST_F(ModuleDialogsTest, ConfigurationMnemonicsReachTheirControls) {
  const HWND hDlg = CreateDialog(hMainInstance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), 0, RecordingDialogProc);
  ASSERT_NE(hDlg, 0);
  // Drops what was recorded while the dialog opened, so that the list below starts with the first
  // key.
  TakeEvents();
  QueueKeys({{'S', VK_MENU}, {'W', VK_MENU}, {'I', VK_MENU}}, host_.now_ms());
  PumpDialog(hDlg);
  const std::vector<std::string> expected{"setsel 205 0-32767", "focus 205", "focus 208",  "click 208",
                                          "command 208",        "click 211", "command 211"};
  std::vector<std::string> events = TakeEvents();
  // Style changes are left out of the comparison; the order of the remaining events still counts.
  std::erase_if(events, [](const std::string& event) { return event.rfind("style", 0) == 0; });
  EXPECT_EQ(events, expected);
  DestroyWindow(hDlg);
}

}  // namespace
}  // namespace testing_support
