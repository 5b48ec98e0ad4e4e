// Dialogs driven by the headless host's input script, as `quarle --headless --script` drives
// them: clicks, double clicks and drags at screen pixel positions reach the controls there,
// and a snapshot shows the dialog as it is drawn.
#include <string>

#include "host/headless/script_parser.h"
#include "platform/screen.h"
#include "tests/support/png_reader.h"
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;

// Adds a script reader to the control tests. At and Centre turn an item into screen pixels as the
// script writes them, so the dialog has to be open, and stay where it is, from building the script
// until it has run.
class ScriptedDialogTest : public ControlTest {
 protected:
  // Queues the script's events after the clock and runs the dialog until they are done.
  void RunScript(const std::string& script) {
    const host::ScriptParseResult parsed = host::ParseScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error_line << ": " << parsed.error;
    // Script times count from the present clock, so a test can run a second script later and still
    // start at 10. The latest time is kept because the events need not come in order.
    uint64_t last = clock_ms_;
    for (const host::ScriptEvent& event : parsed.events) {
      Input(clock_ms_ + event.at_ms, event.event);
      last = std::max(last, clock_ms_ + event.at_ms);
    }
    // One millisecond more, so that the event due at the last moment is handled before the loop
    // stops.
    RunDialogUntil(last + 1);
  }
  // A point of an item, `dx` and `dy` from its top left corner, as "X Y".
  std::string At(WORD id, int dx, int dy) const {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    return std::to_string(rect.left + dx) + " " + std::to_string(rect.top + dy);
  }
  std::string Centre(WORD id) const {
    const POINT centre = CentreOf(id);
    return std::to_string(centre.x) + " " + std::to_string(centre.y);
  }
};

TEST_F(ScriptedDialogTest, ClicksAtPixelPositionsReachTheControlsAndTheSnapshotShowsThem) {
  Open(DLG_BUTTONS);
  const auto snapshot = scratch() / "dialog.png";
  // The text after each # is a comment within the script. The three clicks are 10 ms apart, and
  // each becomes one BN_CLICKED, in the same order.
  RunScript("10 click left " + At(ID_SOUND, 6, 6) + "   # the check box Ton\n" +   //
            "20 click left " + Centre(ID_BLUE) + "   # the radio button Blau\n" +  //
            "30 click left " + Centre(ID_HELP) + "   # Hilfe\n");
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_SOUND), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_BLUE), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, ID_PAUSE), 0u);
  EXPECT_EQ(Only(BN_CLICKED), (std::vector<Command>{{ID_SOUND, Item(ID_SOUND), BN_CLICKED},
                                                    {ID_BLUE, Item(ID_BLUE), BN_CLICKED},
                                                    {ID_HELP, Item(ID_HELP), BN_CLICKED}}));
  // A click also moves the focus, which therefore rests on the button clicked last.
  EXPECT_EQ(GetFocus(), Item(ID_HELP));

  // The snapshot is due 1 ms from now and the dialog runs for 2, so the file has been written
  // before it is read.
  host_.queue_snapshot(clock_ms_ + 1, snapshot);
  RunDialogUntil(clock_ms_ + 2);
  const std::string bytes = ReadFileBytes(snapshot);
  const Picture picture = ReadRgbPng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_EQ(picture.width, platform::ScreenWidth());
  RECT dialog{};
  GetWindowRect(dialog_, &dialog);
  // Counts differing pixels instead of expecting each one, so that a wrong picture gives one
  // failure and not thousands.
  std::size_t differing = 0;
  for (int y = dialog.top; y < dialog.bottom; ++y)
    for (int x = dialog.left; x < dialog.right; ++x) {
      const uint32_t pixel = platform::ScreenPixels()[y * picture.width + x];
      const auto at = static_cast<std::size_t>(3 * (y * picture.width + x));
      // Packs three bytes, red first, into 0x00RRGGBB as on the screen. The casts to uint8_t
      // matter: where char is signed, a byte of 0xC0 would be -64 and its sign bits would spill
      // over the other colours.
      const uint32_t shown = static_cast<uint32_t>(static_cast<uint8_t>(picture.rgb[at]) << 16) |
                             static_cast<uint32_t>(static_cast<uint8_t>(picture.rgb[at + 1]) << 8) |
                             static_cast<uint8_t>(picture.rgb[at + 2]);
      differing += pixel != shown;
    }
  EXPECT_EQ(differing, 0u) << "the snapshot is the dialog as drawn";
  RECT box{};
  GetWindowRect(Item(ID_SOUND), &box);
  // The square is centred in the height of the control, and 6 is the middle of its rows 0 to 12.
  // In a control 20 pixels high it starts at (20 - 13) / 2 = 3, so the middle is row 9. The column
  // is left + 6 likewise, where both strokes of the cross meet.
  const int box_middle = box.top + (box.bottom - box.top - 13) / 2 + 6;  // of the 13-pixel square
  const auto middle = static_cast<std::size_t>(3 * (box_middle * picture.width + box.left + 6));
  EXPECT_EQ(picture.rgb.substr(middle, 3), std::string(3, '\0')) << "the cross of the checked box";
}

TEST_F(ScriptedDialogTest, ADragSelectsInAnEditAndADoubleClickIsReported) {
  Open(DLG_EDITS);
  SetDlgItemText(dialog_, ID_NAME, "Hallo Welt");
  RECT edit{};
  GetClientRect(Item(ID_NAME), &edit);
  // The drag runs at half height from 2 pixels inside the left edge to 2 inside the right. Typing
  // replaces the selection, so "X" alone remains only if the whole text was selected.
  RunScript("10 drag left " + At(ID_NAME, 2, edit.bottom / 2) + " " + At(ID_NAME, edit.right - 2, edit.bottom / 2) +
            "\n20 type X\n");
  EXPECT_EQ(TextOf(ID_NAME), "X") << "the drag selected all of the text";

  DestroyWindow(dialog_);
  Open(DLG_LISTS);
  for (const char* item : {"eins", "zwei"})
    SendDlgItemMessage(dialog_, ID_FILES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  const HDC hdc = GetDC(Item(ID_FILES));
  // Text is measured in the DC's current font, so the list's own font has to be selected first for
  // tmHeight to match its rows.
  SelectObject(hdc, static_cast<HFONT>(SendMessage(Item(ID_FILES), WM_GETFONT, 0, 0)));
  TEXTMETRIC metrics{};
  GetTextMetrics(hdc, &metrics);
  ReleaseDC(Item(ID_FILES), hdc);
  // One pixel of border, one full row and half a row reach the middle of the second row, index 1.
  // With a height of 16 that is y = 1 + 16 + 8 = 25.
  RunScript("10 doubleclick left " + At(ID_FILES, 10, 1 + metrics.tmHeight + metrics.tmHeight / 2) + "\n");
  EXPECT_EQ(SendDlgItemMessage(dialog_, ID_FILES, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Only(LBN_DBLCLK), (std::vector<Command>{{ID_FILES, Item(ID_FILES), LBN_DBLCLK}}));
}

// The first click drops the list down and the second picks from it. The list is not there yet when
// the script is written, so the second position is worked out from the combo box.
TEST_F(ScriptedDialogTest, AComboBoxIsChosenFromByClicks) {
  Open(DLG_COMBOS);
  for (const char* item : {"a", "b", "c"})
    SendDlgItemMessage(dialog_, ID_DRIVES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  RECT combo{};
  GetWindowRect(Item(ID_DRIVES), &combo);
  // For a combo box 22 pixels high a row is 16. The second click then lands at bottom + 1 + 32 +
  // 8, past the border and two rows, in the middle of the third, index 2.
  const int row = (combo.bottom - combo.top) - 6;  // one line of the font
  RunScript("10 click left " + Centre(ID_DRIVES) + "\n20 click left " + std::to_string(combo.left + 10) + " " +
            std::to_string(combo.bottom + 1 + 2 * row + row / 2) + "\n");
  EXPECT_EQ(SendDlgItemMessage(dialog_, ID_DRIVES, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Only(CBN_SELCHANGE).size(), 1u);
}

}  // namespace
