/*
 * Runs dialogs against simple controls that write down what the dialog manager does to them. SetUp
 * loads a module holding the test dialogs and registers the control classes for it, so both must
 * be in place before a dialog is opened. Messages then reach either a control's window procedure
 * or RecordingDialogProc, and both append to the one static event list, which therefore shows
 * their true order. A test steers the dialog through dialog_answer, queues its input beforehand,
 * and reads the list afterwards.
 */
#include "tests/user/dialog_test_support.h"

#include <span>

#include "platform/module_image.h"
#include "tests/support/live_objects.h"

std::span<const platform::ResourceEntry> DialogTestResources();

namespace testing_support {

// Static, because window and dialog procedures are plain functions that have no test object to
// reach.
std::vector<std::string> DialogTest::events;
std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> DialogTest::dialog_answer;

namespace {

// Built at the first call and kept for the whole run, so each test loads the same image and
// references to it stay good.
const platform::ModuleImage& DialogTestModule() {
  static const platform::ModuleImage image = [] {
    platform::ModuleImage made{};
    made.module_name = "DLGTEST";
    made.resources = DialogTestResources();
    return made;
  }();
  return image;
}

// Writes the kind, a blank, the control's id and, if there is more, another blank and the rest, as
// in "setsel 201 0-32767". Only() relies on the blank after the kind.
void Note(const std::string& what, HWND hwnd, const std::string& more = "") {
  DialogTest::events.push_back(what + " " + std::to_string(static_cast<INT>(GetDlgCtrlID(hwnd))) +
                               (more.empty() ? "" : " " + more));
}

// The low four bits of the style hold the kind of button; the rest are flags and window styles.
DWORD ButtonKind(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

// The dialog manager goes by these codes to find the default button and the radio buttons. A group
// box calls itself static, so it is not taken for something to press.
UINT ButtonCode(HWND hwnd) {
  switch (ButtonKind(hwnd)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

// The check state changes before the parent is told, so a dialog procedure that asks during
// WM_COMMAND sees the new one. A radio button sets only its own word.
void Click(HWND hwnd) {
  Note("click", hwnd);
  if (ButtonKind(hwnd) == BS_AUTOCHECKBOX) SetWindowWord(hwnd, 0, SendMessage(hwnd, BM_GETCHECK, 0, 0) ? 0 : 1);
  if (ButtonKind(hwnd) == BS_AUTORADIOBUTTON) SetWindowWord(hwnd, 0, 1);
  SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELONG(hwnd, BN_CLICKED));
}

LRESULT StandInButton(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: return ButtonCode(hWnd);
    case WM_SETFOCUS: Note("focus", hWnd); return 0;
    case BM_GETCHECK: return GetWindowWord(hWnd, 0);
    case BM_SETCHECK: SetWindowWord(hWnd, 0, wParam); return 0;
    case BM_SETSTYLE:
      Note("style", hWnd, std::to_string(wParam));
      // Only the kind is replaced: 0x50010001 with wParam 0 becomes 0x50010000, still visible and
      // a tab stop.
      SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>((GetWindowLong(hWnd, GWL_STYLE) & ~0x0FL) | (wParam & 0x0F)));
      return 0;
    case BM_CLICK: Click(hWnd); return 0;
    case WM_ENABLE: Note("enable", hWnd, std::to_string(wParam)); return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

LRESULT StandInEdit(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // DLGC_HASSETSEL is what makes the dialog manager select the whole text as the focus moves in,
    // seen as a "setsel" event ahead of "focus".
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS: Note("focus", hWnd); return 0;
    case EM_SETSEL:
      // The low word is the start and the high word the end. The selection is only noted, not
      // kept.
      Note("setsel", hWnd,
           std::to_string(LOWORD(static_cast<DWORD>(lParam))) + "-" +
               std::to_string(HIWORD(static_cast<DWORD>(lParam))));
      return 0;
    case WM_CHAR: {
      char text[256];
      GetWindowText(hWnd, text, sizeof text);
      // Each character goes to the end of the text, as there is no caret or selection here.
      const std::string typed = std::string(text) + static_cast<char>(wParam);
      SetWindowText(hWnd, typed.c_str());
      return 0;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

// Paints itself in the colours its parent gives it for a static, as the real one does.
LRESULT StandInStatic(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The Begin and End pair is needed even if nothing is filled: it marks the area as painted,
      // and without it WM_PAINT would keep coming.
      const HDC hdc = BeginPaint(hWnd, &paint);
      const auto brush =
          static_cast<HBRUSH>(SendMessage(GetParent(hWnd), WM_CTLCOLOR, hdc, MAKELONG(hWnd, CTLCOLOR_STATIC)));
      RECT client;
      GetClientRect(hWnd, &client);
      if (brush != 0) FillRect(hdc, &client, brush);
      EndPaint(hWnd, &paint);
      return 0;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

void RegisterStandIn(const char* name, WNDPROC procedure, HINSTANCE instance) {
  WNDCLASS window_class{};
  window_class.lpfnWndProc = procedure;
  window_class.cbWndExtra = 2;
  window_class.hInstance = instance;
  window_class.lpszClassName = name;
  // A failed assertion leaves only this helper, so SetUp carries on with the test already marked
  // as failed.
  ASSERT_TRUE(RegisterClass(&window_class));
}

}  // namespace

BOOL DialogTest::RecordingDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Any engaged answer is final, FALSE included, and then nothing is recorded. An empty one lets
  // the message go on to the recording below.
  if (dialog_answer)
    if (const auto answer = dialog_answer(hDlg, message, wParam, lParam)) return *answer;
  switch (message) {
    case WM_INITDIALOG: events.push_back("init"); return TRUE;
    case WM_COMMAND:
      events.push_back("command " + std::to_string(static_cast<INT>(wParam)));
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hDlg, static_cast<INT>(wParam));
      return TRUE;
    default: return FALSE;
  }
}

void DialogTest::SetUp() {
  UserTest::SetUp();
  events.clear();
  dialog_answer = nullptr;
  module_ = platform::LoadModuleImage(DialogTestModule());
  RegisterStandIns(module_);
}

void DialogTest::RegisterStandIns(HINSTANCE instance) {
  RegisterStandIn("button", StandInButton, instance);
  RegisterStandIn("edit", StandInEdit, instance);
  RegisterStandIn("static", StandInStatic, instance);
}

void DialogTest::TearDown() {
  // Tests capture their locals by reference, and those are gone by now, so the answer is dropped
  // before the base class cleans up.
  dialog_answer = nullptr;
  UserTest::TearDown();
}

// All of a press shares one time, so the order of the calls decides: Tab with Shift held gives
// Shift down, Tab down, Tab up, Shift up.
void DialogTest::QueueKeys(const std::vector<KeyPress>& keys, uint64_t at_ms) {
  for (const KeyPress& press : keys) {
    if (press.held != 0) Input(at_ms, Key(press.held, true));
    Input(at_ms, Key(press.key, true));
    Input(at_ms, Key(press.key, false));
    if (press.held != 0) Input(at_ms, Key(press.held, false));
  }
}

INT DialogTest::RunDialog(WORD id, HWND owner) {
  // Live objects are counted around the whole run, so whatever a test creates inside dialog_answer
  // must be gone again when the dialog ends.
  const LiveObjects before;
  const INT result = DialogBox(module_, MAKEINTRESOURCE(id), owner, RecordingDialogProc);
  EXPECT_EQ(LiveObjects{}.GrownSince(before), "") << "what dialog " << id << " left behind";
  return result;
}

HWND DialogTest::OpenModeless(WORD id, HWND owner) {
  return CreateDialog(module_, MAKEINTRESOURCE(id), owner, RecordingDialogProc);
}

void DialogTest::PumpDialog(HWND hDlg) {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    // An earlier message may have destroyed the dialog, hence the IsWindow test. A message that
    // IsDialogMessage took has already been processed, and dispatching it again would deliver it
    // twice.
    if (IsWindow(hDlg) && IsDialogMessage(hDlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::vector<std::string> DialogTest::TakeEvents() { return std::exchange(events, {}); }

// The blank is part of the match, so "set" does not pick up "setsel 201". An event without an id,
// such as "init", is never kept.
std::vector<std::string> DialogTest::Only(const std::vector<std::string>& events, const std::string& kind) {
  std::vector<std::string> kept;
  for (const std::string& event : events)
    if (event.rfind(kind + " ", 0) == 0) kept.push_back(event);
  return kept;
}

}  // namespace testing_support
