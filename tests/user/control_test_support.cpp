/*
 * Drives a modeless dialog from the test resources as a user would: an input event is queued with
 * a time stamp, then a message loop runs until a timer ends it. The dialog procedure is a plain
 * function without a fixture pointer, so it leaves its WM_COMMAND records in a static vector,
 * which tests empty by taking them. Open has to come before anything that looks up an item, and
 * TearDown compares the live objects with those from before the first Open.
 */
#include "tests/user/control_test_support.h"

#include <span>

#include "host/utf8_characters.h"
#include "platform/module_image.h"

std::span<const platform::ResourceEntry> ControlTestResources();

namespace testing_support {

std::vector<Command> ControlTest::commands;
std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> ControlTest::dialog_answer;

void PrintTo(const Command& command, std::ostream* out) {
  *out << "{id " << command.id << ", control " << command.control << ", code " << command.code << "}";
}

namespace {

const platform::ModuleImage& ControlTestModule() {
  static const platform::ModuleImage image = [] {
    platform::ModuleImage made{};
    made.module_name = "CTLTEST";
    made.resources = ControlTestResources();
    return made;
  }();
  return image;
}

BOOL RecordingDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // An answer with a value ends the call here, so a WM_COMMAND answered this way is not recorded;
  // nullopt falls through to the recording.
  if (ControlTest::dialog_answer)
    if (const auto answer = ControlTest::dialog_answer(hDlg, message, wParam, lParam)) return *answer;
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  // The low word is the control and the high word its notification code: 0x04001234 gives control
  // 0x1234, code 0x0400.
  const auto packed = static_cast<DWORD>(lParam);
  ControlTest::commands.push_back({wParam, LOWORD(packed), HIWORD(packed)});
  return TRUE;
}

}  // namespace

void ControlTest::SetUp() {
  UserTest::SetUp();
  commands.clear();
  dialog_answer = nullptr;
  module_ = platform::LoadModuleImage(ControlTestModule());
}

void ControlTest::TearDown() {
  if (dialog_ != 0 && IsWindow(dialog_)) DestroyWindow(dialog_);
  if (before_dialog_) {
    EXPECT_EQ(LiveObjects{}.GrownSince(*before_dialog_), "") << "what the dialog left behind";
  }
  dialog_answer = nullptr;
  UserTest::TearDown();
}

HWND ControlTest::Open(WORD id) {
  if (!before_dialog_) before_dialog_.emplace();
  dialog_ = CreateDialog(module_, MAKEINTRESOURCE(id), 0, RecordingDialogProc);
  clock_ms_ = host_.now_ms();
  RunDialogUntil(clock_ms_ + 1);
  // Drops what opening itself recorded, so a test sees the commands its own input caused.
  TakeCommands();
  return dialog_;
}

void ControlTest::RunDialogUntil(uint64_t at_ms) {
  const uint64_t now = host_.now_ms();
  // A time already reached still gets 1 ms, as the unsigned difference would wrap: now 500 and
  // at_ms 480 give 1.
  const UINT stop = SetTimer(0, 0, static_cast<UINT>(at_ms > now ? at_ms - now : 1), nullptr);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (msg.hwnd == 0 && msg.message == WM_TIMER && msg.wParam == stop) break;
    // IsDialogMessage has already dispatched what it takes, so passing it on would deliver it
    // twice. A command may have destroyed the dialog, hence IsWindow.
    if (dialog_ != 0 && IsWindow(dialog_) && IsDialogMessage(dialog_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  KillTimer(0, stop);
  clock_ms_ = std::max(clock_ms_, at_ms);
}

void ControlTest::Next(host::InputEvent event) {
  // From clock 100 the event is stamped 101 and the loop runs until 102, which becomes the clock.
  Input(++clock_ms_, std::move(event));
  RunDialogUntil(clock_ms_ + 1);
}

void ControlTest::MouseButton(bool down) { Next(Button(host::Button::left, down)); }

void ControlTest::ClickAt(POINT screen, WPARAM held) {
  if (held != 0) Next(Key(held, true));
  Next(MoveTo(screen.x, screen.y));
  MouseButton(true);
  MouseButton(false);
  if (held != 0) Next(Key(held, false));
}

POINT ControlTest::CentreOf(WORD id) const {
  RECT rect{};
  GetWindowRect(Item(id), &rect);
  return {static_cast<int16_t>((rect.left + rect.right) / 2), static_cast<int16_t>((rect.top + rect.bottom) / 2)};
}

void ControlTest::ClickItem(WORD id, int dx, int dy) {
  const POINT centre = CentreOf(id);
  ClickAt({static_cast<int16_t>(centre.x + dx), static_cast<int16_t>(centre.y + dy)});
}

void ControlTest::Drag(POINT from, POINT to) {
  Next(MoveTo(from.x, from.y));
  MouseButton(true);
  Next(MoveTo(to.x, to.y));
  MouseButton(false);
}

void ControlTest::Press(WPARAM key, WPARAM held) {
  if (held != 0) Next(Key(held, true));
  Next(Key(key, true));
  Next(Key(key, false));
  if (held != 0) Next(Key(held, false));
}

void ControlTest::TypeUtf8(const std::string& utf8) {
  for (std::string& character : host::SplitUtf8Characters(utf8)) {
    host::InputEvent event = Event(host::InputEvent::Kind::character);
    event.text = std::move(character);
    Next(std::move(event));
  }
}

void ControlTest::Type(const std::string& text) {
  for (const char character : text) {
    host::InputEvent event = Event(host::InputEvent::Kind::character);
    // Unsigned, or a letter above 0x7F could be negative and pass as ASCII. 0xFC becomes 0xC3
    // 0xBC.
    const auto byte = static_cast<unsigned char>(character);
    // The host speaks UTF-8; the tests' letters above 0x7F are Latin-1 ones.
    event.text = byte < 0x80
                     ? std::string(1, character)
                     : std::string{static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
    Next(std::move(event));
  }
}

COLORREF ControlTest::PixelOf(WORD id, int x, int y) const {
  const HDC hdc = GetDC(Item(id));
  const COLORREF colour = GetPixel(hdc, x, y);
  ReleaseDC(Item(id), hdc);
  return colour;
}

std::vector<Command> ControlTest::TakeCommands() { return std::exchange(commands, {}); }

// Empties the whole record: commands with other codes are dropped, not kept for a later call.
std::vector<Command> ControlTest::Only(WORD code) {
  std::vector<Command> kept;
  for (const Command& command : TakeCommands())
    if (command.code == code) kept.push_back(command);
  return kept;
}

std::string ControlTest::TextOf(WORD id) const {
  char text[256] = {};
  GetDlgItemText(dialog_, id, text, sizeof text);
  return text;
}

}  // namespace testing_support
