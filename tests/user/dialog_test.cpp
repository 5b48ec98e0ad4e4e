// Dialogs from templates: creation, the modal loop and its owner, the message filter, the
// trace, and what happens when a template or a control cannot be made.
#include <memory>

#include "platform/screen.h"
#include "platform/trace.h"
#include "platform/user_diagnostics.h"
#include "tests/user/dialog_test_support.h"
#include "user/dialog_template.h"

namespace testing_support {
namespace {

using platform::dialog::DialogTemplate;
using platform::dialog::ItemTemplate;

// A template in a global block, as DialogBoxIndirect takes it.
struct TemplateBlock {
  // The block is movable, so the bytes go in through a lock that is given back at once, and a
  // caller that needs a pointer later has to lock it again. With no bytes the copy writes nothing,
  // which the size 0 case of the truncation test depends on.
  explicit TemplateBlock(const std::vector<uint8_t>& bytes) {
    block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(GlobalLock(block)));
    GlobalUnlock(block);
  }
  // The handle dies with this object, so the object has to stay in scope until the dialog calls
  // that read the template are done.
  ~TemplateBlock() { GlobalFree(block); }
  HGLOBAL block = 0;
};

// Unwraps the writer's result without a check, so a test's template has to be one that the writer
// accepts.
std::vector<uint8_t> Bytes(const DialogTemplate& dialog) {
  return platform::dialog::WriteDialogTemplate(dialog).value();
}

// A control's rectangle in its dialog's client area, beside where its template puts it: the
// position and the size each in dialog units, mapped by the dialog's font.
void ExpectPlacedAt(HWND hDlg, INT id, RECT units) {
  RECT actual;
  GetWindowRect(GetDlgItem(hDlg, id), &actual);
  // GetWindowRect answers in screen coordinates. Subtracting the screen position of the client
  // area's (0, 0) turns the corner into client coordinates, the space in which a template places
  // its controls.
  POINT origin{0, 0};
  ClientToScreen(hDlg, &origin);
  // Position and size are mapped apart because each is rounded by itself. At 6 pixels to 4 units
  // with fractions dropped, a control from 3 to 6 units has edges at 4 and 9, which are 5 apart,
  // while its width of 3 units maps to 4.
  RECT position{units.left, units.top, 0, 0};
  MapDialogRect(hDlg, &position);
  RECT size{0, 0, static_cast<int16_t>(units.right - units.left), static_cast<int16_t>(units.bottom - units.top)};
  MapDialogRect(hDlg, &size);
  EXPECT_EQ(actual.left - origin.x, position.left) << "control " << id;
  EXPECT_EQ(actual.top - origin.y, position.top) << "control " << id;
  EXPECT_EQ(actual.right - actual.left, size.right) << "control " << id;
  EXPECT_EQ(actual.bottom - actual.top, size.bottom) << "control " << id;
}

TEST_F(DialogTest, ModalDialogIsLaidOutFromItsTemplateAndEndsWithItsResult) {
  HWND dialog = 0;
  dialog_answer = [&](HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
    // Without an answer the message goes on to the recording procedure, which ends the dialog when
    // the Escape queued below arrives as IDCANCEL.
    if (message != WM_INITDIALOG) return std::nullopt;
    dialog = hDlg;
    EXPECT_EQ(lParam, 77) << "the init parameter";
    EXPECT_EQ(static_cast<HWND>(wParam), GetDlgItem(hDlg, ID_NAME)) << "the first tab stop";
    EXPECT_FALSE(IsWindowVisible(hDlg)) << "shown once initialized";
    RECT placed;
    GetWindowRect(hDlg, &placed);
    RECT client;
    GetClientRect(hDlg, &client);
    // The template's units have to be mapped with this dialog's own font, so the expected values
    // are worked out here, while the window exists.
    RECT position{10, 20, 0, 0};
    MapDialogRect(hDlg, &position);
    RECT size{0, 0, 180, 100};
    MapDialogRect(hDlg, &size);
    EXPECT_EQ(placed.left, position.left) << "no owner: on the screen";
    EXPECT_EQ(placed.top, position.top);
    EXPECT_EQ(client.right, size.right) << "the size is the client area's";
    EXPECT_EQ(client.bottom, size.bottom);
    ExpectPlacedAt(hDlg, ID_NAME, {50, 4, 110, 16});
    ExpectPlacedAt(hDlg, ID_HELP, {120, 40, 170, 54});
    char text[32];
    GetWindowText(hDlg, text, sizeof text);
    EXPECT_STREQ(text, "Einstellungen");
    GetDlgItemText(hDlg, ID_GREEN, text, sizeof text);
    EXPECT_STREQ(text, "&Gr\xFCn") << "the script's UTF-8 arrives as Windows-1252";
    GetClassName(GetDlgItem(hDlg, IDOK), text, sizeof text);
    EXPECT_STREQ(text, "button");
    EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, ID_SOUND), GWL_STYLE),
              static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX));
    EXPECT_NE(GetDlgItem(hDlg, ID_HIDDEN), 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, ID_HIDDEN))) << "NOT WS_VISIBLE";
    // TRUE lets the dialog manager set the focus to the control passed in wParam. The "setsel 201"
    // and "focus 201" events expected at the end come from that.
    return TRUE;
  };
  // The key is queued first because DialogBoxParam does not return before the dialog has ended.
  // Its time stamp keeps it waiting until the modal loop runs.
  QueueKeys({{VK_ESCAPE}});
  EXPECT_EQ(DialogBoxParam(module_, MAKEINTRESOURCE(DLG_FORM), 0, RecordingDialogProc, 77), IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog)) << "DialogBox destroys the dialog";
  // There is no "init" event in this list, since the answer above took WM_INITDIALOG itself. Where
  // a test leaves that message alone, as the filter test does, the event is recorded.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"setsel 201 0-32767", "focus 201", "command 2"}));
}

TEST_F(DialogTest, TemplateFontGivesUnitsNearSixByThirteen) {
  // Stays empty if WM_INITDIALOG does not arrive, so the assertion below stops the test before an
  // unset rectangle is read.
  std::optional<RECT> units;
  dialog_answer = [&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message != WM_INITDIALOG) return std::nullopt;
    // Dialog units are quarters of the average character width and eighths of the character
    // height. Mapping 4 by 8 of them therefore gives the size of one character in pixels.
    RECT one_character{0, 0, 4, 8};
    MapDialogRect(hDlg, &one_character);
    units = one_character;
    EndDialog(hDlg, 0);
    return TRUE;
  };
  RunDialog(DLG_FORM);
  ASSERT_TRUE(units);
  EXPECT_NEAR(units->right, 6, 1);
  EXPECT_NEAR(units->bottom, 13, 1);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
  const HWND owner = Create(WS_POPUP | WS_VISIBLE, 400, 300, 200, 100);
  // The child covers (410, 310) to (460, 360) on the screen, as the popup has no border to shift
  // its client area. The click at (420, 320) would hit it if the owner were enabled.
  const HWND owner_child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner, 0, 7);
  SetFocus(owner_child);
  Pump();
  BOOL enabled_during = TRUE;
  HWND active_during = 0;
  dialog_answer = [&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message == WM_INITDIALOG) enabled_during = IsWindowEnabled(owner);
    // Read when the Return arrives as a command, by which time the dialog is up. At WM_INITDIALOG
    // it is not visible yet.
    if (message == WM_COMMAND) active_during = GetActiveWindow() == hDlg ? hDlg : GetActiveWindow();
    return std::nullopt;
  };
  // Drops what creating and focusing the windows recorded, so that the list taken after the run
  // holds messages of the modal phase.
  Take();
  // A click on the owner's child, which the dialog does not cover, reaches nobody.
  Input(1, MoveTo(420, 320));
  Input(2, Button(host::Button::left, true));
  Input(3, Button(host::Button::left, false));
  // At 4 ms the Return comes after the press at 2 and the release at 3, so the dialog is still
  // running when the click is delivered.
  QueueKeys({{VK_RETURN}}, 4);
  // The owner given is a child window. The dialog manager goes up to its top-level window, and so
  // the WM_ENABLE pair below belongs to `owner`.
  EXPECT_EQ(RunDialog(DLG_FORM, owner_child), IDOK);
  EXPECT_FALSE(enabled_during);
  EXPECT_NE(active_during, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // The mouse messages are asked for as well: a click that got through to either window would show
  // up as an extra entry and break the comparison.
  const std::vector<Recorded> enabling = Take({WM_ENABLE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  EXPECT_EQ(enabling, (std::vector<Recorded>{{owner, WM_ENABLE, FALSE}, {owner, WM_ENABLE, TRUE}}));
  DestroyWindow(owner);
}

TEST_F(DialogTest, OtherWindowsTimersKeepFiringBehindAModalDialog) {
  const HWND saver = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, WS_EX_TOPMOST);
  SetTimer(saver, 400, 100, nullptr);
  Take();
  // Escape falls halfway between the tick at 1000 ms and the one due at 1100, so the count of ten
  // does not hang on which of two events at the same time goes first.
  QueueKeys({{VK_ESCAPE}}, 1050);
  EXPECT_EQ(RunDialog(DLG_FORM, saver), IDCANCEL);
  EXPECT_EQ(Take({WM_TIMER}).size(), 10u) << "ticks at 100, 200, ... 1000 ms";
  KillTimer(saver, 400);
  DestroyWindow(saver);
}

// The hook is a plain function without a context argument, so its record and its switch live at
// namespace scope. They outlast a test, which has to reset them before it installs the hook.
std::vector<std::pair<INT, UINT>> filtered;
bool swallow_next_escape = false;

// For WH_MSGFILTER lParam points to the message about to be handled. A result other than zero
// tells the dialog loop to drop it, and zero lets it through.
DWORD RecordingFilter(INT code, WPARAM, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  filtered.emplace_back(code, msg->message);
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && swallow_next_escape) {
    // The switch turns itself off, so the first Escape is swallowed and the next one passes. Key
    // releases do not match the test above and pass in either case.
    swallow_next_escape = false;
    return 1;
  }
  return 0;
}

TEST_F(DialogTest, MessageFilterHearsEveryMessageOfTheModalLoopAndMaySwallowIt) {
  filtered.clear();
  swallow_next_escape = true;
  SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(RecordingFilter));
  QueueKeys({{VK_ESCAPE}, {VK_ESCAPE}});
  EXPECT_EQ(RunDialog(DLG_FORM), IDCANCEL);
  UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(RecordingFilter));
  // Paint and other messages may pass through the filter too, and their number is not the point
  // here, so the exact comparison is limited to keys.
  const std::vector<std::pair<INT, UINT>> keys = [] {
    std::vector<std::pair<INT, UINT>> kept;
    for (const auto& call : filtered)
      if (call.second == WM_KEYDOWN || call.second == WM_KEYUP) kept.push_back(call);
    return kept;
  }();
  const std::vector<std::pair<INT, UINT>> expected{
      {MSGF_DIALOGBOX, WM_KEYDOWN}, {MSGF_DIALOGBOX, WM_KEYUP}, {MSGF_DIALOGBOX, WM_KEYDOWN}};
  EXPECT_EQ(keys, expected) << "the second Escape ends the dialog before its key is released";
  for (const auto& call : filtered) EXPECT_EQ(call.first, MSGF_DIALOGBOX);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"init", "setsel 201 0-32767", "focus 201", "command 2"}))
      << "the swallowed Escape did nothing";
}

TEST_F(DialogTest, TraceRecordsEachDialogWithItsTemplateAndResult) {
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  // Ending within WM_INITDIALOG lets the three dialogs finish without the clock moving, which is
  // why the expected lines have "t" at 0 throughout.
  dialog_answer = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
    if (message == WM_INITDIALOG) EndDialog(hDlg, 5);
    return std::nullopt;
  };
  EXPECT_EQ(RunDialog(DLG_ENDS_AT_ONCE), 5);
  EXPECT_EQ(DialogBox(module_, "no_default", 0, RecordingDialogProc), 5) << "names are matched without case";
  // The name is given in Windows-1252 and traced in UTF-8: byte FC becomes C3 BC. A template known
  // by number is traced as a number, a named one as a string.
  EXPECT_EQ(DialogBox(module_, "gr\xFCn", 0, RecordingDialogProc), 5);
  // The trace is closed before it is read back, so that the comparison sees the finished file.
  platform::trace::Close();
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"dialog\", \"id\": 102}\n"
            "{\"t\": 0, \"ev\": \"enddialog\", \"id\": 102, \"result\": 5}\n"
            "{\"t\": 0, \"ev\": \"dialog\", \"id\": \"no_default\"}\n"
            "{\"t\": 0, \"ev\": \"enddialog\", \"id\": \"no_default\", \"result\": 5}\n"
            "{\"t\": 0, \"ev\": \"dialog\", \"id\": \"gr\xC3\xBCn\"}\n"
            "{\"t\": 0, \"ev\": \"enddialog\", \"id\": \"gr\xC3\xBCn\", \"result\": 5}\n");
}

TEST_F(DialogTest, EndDialogDuringInitialisationNeverShowsTheDialog) {
  bool shown = false;
  dialog_answer = [&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
    // WM_SHOWWINDOW is sent for hiding as well, with wParam 0, and that does not count as shown.
    if (message == WM_SHOWWINDOW && wParam) shown = true;
    if (message == WM_INITDIALOG) EndDialog(hDlg, 42);
    // The recording procedure still answers the message after EndDialog has been called. The 42
    // set above has to survive that.
    return std::nullopt;
  };
  EXPECT_EQ(RunDialog(DLG_ENDS_AT_ONCE), 42);
  EXPECT_FALSE(shown);
}

TEST_F(DialogTest, DialogsThatCannotBeMadeGiveMinusOneAndLeaveNothing) {
  const HWND owner = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  EXPECT_EQ(RunDialog(999, owner), -1) << "no such template";
  EXPECT_EQ(RunDialog(DLG_BROKEN_CONTROL, owner), -1) << "a control of an unknown class";
  EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(DLG_FORM), owner, RecordingDialogProc), -1) << "no module";
  // The owner has to be usable again after a failed call, since no dialog is left whose end could
  // enable it.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(platform::LiveWindowCount(), 1u) << "only the owner is left";
  // The modeless call reports failure as a null window. DialogBox needs -1 for it, because 0 is a
  // result that a dialog may end with.
  EXPECT_EQ(CreateDialog(module_, MAKEINTRESOURCE(DLG_BROKEN_CONTROL), owner, RecordingDialogProc), 0);
  EXPECT_TRUE(TakeEvents().empty()) << "the dialog procedure never ran";
  DestroyWindow(owner);
}

TEST_F(DialogTest, TruncatedTemplatesAreRefused) {
  DialogTemplate dialog;
  // DS_SETFONT announces that a point size and a face name follow in the template, so the flag and
  // the two fields below belong together.
  dialog.style = WS_POPUP | DS_SETFONT;
  dialog.point_size = 8;
  dialog.face_name = "Helv";
  dialog.items.push_back(ItemTemplate{4, 4, 40, 14, IDOK, WS_CHILD | BS_PUSHBUTTON, "button", {"OK", {}}, {}});
  const std::vector<uint8_t> whole = Bytes(dialog);
  {
    // The uncut bytes are run first, to show that the refusals further down come from the cut and
    // not from the template itself.
    const TemplateBlock block(whole);
    dialog_answer = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
      if (message == WM_INITDIALOG) EndDialog(hDlg, 9);
      return std::nullopt;
    };
    EXPECT_EQ(DialogBoxIndirect(module_, block.block, 0, RecordingDialogProc), 9) << "the whole template works";
  }
  // The cuts run from nothing at all to one byte short of the whole, so reading just the beginning
  // with care is not enough. Neither call below is given a length, so the end has to be found from
  // the block.
  for (std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{16}, whole.size() - 1}) {
    const TemplateBlock block({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
    EXPECT_EQ(DialogBoxIndirect(module_, block.block, 0, RecordingDialogProc), -1) << size << " bytes";
    EXPECT_EQ(CreateDialogIndirect(module_, GlobalLock(block.block), 0, RecordingDialogProc), 0) << size << " bytes";
    GlobalUnlock(block.block);
  }
}

// A template in memory, modal or modeless, hands its init parameter to WM_INITDIALOG as
// a resource does. One without a font of its own is laid out in the system's dialog units.
TEST_F(DialogTest, TemplatesInMemoryTakeTheirInitParameterAndTheSystemsUnits) {
  DialogTemplate with_font;
  with_font.style = WS_POPUP | DS_SETFONT;
  with_font.point_size = 8;
  with_font.face_name = "Helv";
  DialogTemplate system_font;
  system_font.style = WS_POPUP;
  const TemplateBlock modal(Bytes(with_font)), modeless(Bytes(system_font));
  std::vector<LPARAM> params;
  RECT units{};
  dialog_answer = [&](HWND hDlg, UINT message, WPARAM, LPARAM lParam) -> std::optional<BOOL> {
    if (message != WM_INITDIALOG) return std::nullopt;
    params.push_back(lParam);
    // Each initialisation overwrites `units`. After both calls it holds the mapping of the second
    // dialog, the one without a font, and that is what the base units are compared with.
    units = {0, 0, 4, 8};
    MapDialogRect(hDlg, &units);
    // The modal dialog comes first and ends itself. The modeless one must not be ended this way
    // and is destroyed at the end of the test.
    if (params.size() == 1) EndDialog(hDlg, 4);
    return TRUE;
  };
  EXPECT_EQ(DialogBoxIndirectParam(module_, modal.block, 0, RecordingDialogProc, 1234), 4);
  // This call takes a pointer to the template where the modal one takes the handle, hence the lock
  // around it. The negative parameter shows that the sign survives.
  const HWND hDlg = CreateDialogIndirectParam(module_, GlobalLock(modeless.block), 0, RecordingDialogProc, -5);
  GlobalUnlock(modeless.block);
  ASSERT_NE(hDlg, 0);
  EXPECT_EQ(params, (std::vector<LPARAM>{1234, -5}));
  const DWORD base = GetDialogBaseUnits();
  EXPECT_EQ(LOWORD(base), units.right) << "4 horizontal units are one character's width";
  EXPECT_EQ(HIWORD(base), units.bottom) << "8 vertical units are one character's height";
  // If the mapping left units as they were, 4 would come back as 4. A larger value shows that real
  // character sizes were used.
  EXPECT_GT(LOWORD(base), 4);
  DestroyWindow(hDlg);
}

TEST_F(DialogTest, ModalLoopEndsWhenTheProgramIsToldToQuit) {
  const HWND other = Create(WS_POPUP, 0, 0, 10, 10);
  answer = [other](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The timer's window is not part of the dialog, so the quit is posted from a message that the
    // modal loop itself dispatches.
    if (hWnd == other && message == WM_TIMER) PostQuitMessage(3);
    return std::nullopt;
  };
  SetTimer(other, 1, 50, nullptr);
  // Nobody called EndDialog, so there is no result to hand back and the call gives 0.
  EXPECT_EQ(RunDialog(DLG_FORM), 0);
  KillTimer(other, 1);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "the quit message is left for the program's own loop";
  EXPECT_EQ(msg.wParam, 3);
  DestroyWindow(other);
}

TEST_F(DialogTest, ModalLoopEndsWhenTheRunEnds) {
  EXPECT_EQ(RunDialog(DLG_FORM), 0) << "nothing more can happen: the host ends the run";
  // The window has to be gone although no EndDialog took place, just as after an ordinary end.
  EXPECT_EQ(platform::LiveWindowCount(), 0u);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
  const HWND owner = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  const HWND hDlg = OpenModeless(DLG_FORM, owner);
  ASSERT_NE(hDlg, 0);
  EXPECT_TRUE(IsWindowVisible(hDlg));
  EXPECT_TRUE(IsWindowEnabled(owner)) << "a modeless dialog leaves its owner alone";
  // The recording procedure answers WM_INITDIALOG with TRUE, so the first tab stop has the focus
  // here as in a modal dialog.
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, ID_NAME));
  EXPECT_EQ(GetParent(hDlg), owner);
  DestroyWindow(hDlg);
  EXPECT_FALSE(IsWindow(hDlg));
  DestroyWindow(owner);
}

uint32_t ScreenPixel(HWND hwnd, int x, int y) {
  POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  ClientToScreen(hwnd, &at);
  // Pixels are stored row by row and hold red in the high byte, the reverse of a COLORREF:
  // RGB(255, 0, 0) is 0x0000FF as a COLORREF and reads 0xFF0000 here.
  return platform::ScreenPixels()[at.y * platform::ScreenWidth() + at.x];
}

TEST_F(DialogTest, ColoursOfWmCtlColorAreWhatIsDrawn) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  dialog_answer = [red](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
    if (message != WM_CTLCOLOR) return std::nullopt;
    // The high word of lParam tells what kind of window is asking. The brush handle itself is the
    // answer to the message.
    if (HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_STATIC) return static_cast<BOOL>(red);
    // The brush does not colour the cells behind the text, which use the device context's
    // background colour, so both are set to the same grey.
    SetBkColor(static_cast<HDC>(wParam), RGB(192, 192, 192));
    return static_cast<BOOL>(GetStockObject(LTGRAY_BRUSH));
  };
  const HWND grey = OpenModeless(DLG_FORM);
  Pump();
  RECT label{4, 4, 44, 12};  // the static "&Name:"
  MapDialogRect(grey, &label);
  EXPECT_EQ(ScreenPixel(grey, label.left + 1, label.top + 1), 0xFF0000u) << "the static's brush";
  // The form is 180 by 100 units, so (2, 95) lies near its lower left corner, where the dialog's
  // own background shows.
  RECT free_spot{2, 95, 0, 0};
  MapDialogRect(grey, &free_spot);
  EXPECT_EQ(ScreenPixel(grey, free_spot.left, free_spot.top), 0xC0C0C0u) << "the dialog's own brush";
  DestroyWindow(grey);
  // The next dialog gets no colour answer. `label` and `free_spot` are already in pixels and stay
  // valid for it, as it comes from the same template.
  dialog_answer = nullptr;
  const HWND plain = OpenModeless(DLG_FORM);
  Pump();
  EXPECT_EQ(ScreenPixel(plain, free_spot.left, free_spot.top), 0xFFFFFFu) << "unanswered: the window colour";
  EXPECT_EQ(ScreenPixel(plain, label.left + 1, label.top + 1), 0xFFFFFFu);
  DestroyWindow(plain);
  // The brush is deleted after both dialogs are gone, so no painting can still ask for it.
  DeleteObject(red);
}

}  // namespace
}  // namespace testing_support
