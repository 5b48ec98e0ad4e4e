/*
 * Registers two window classes that share one recording procedure, and gives tests the means to
 * create windows, run the message loop and build input events. The procedure logs a message, then
 * asks the `answer` hook, and falls back to DefWindowProc when the hook gives nothing. Log and
 * hook are static, so SetUp resets both before each test. A test usually creates its windows,
 * empties the log with Take, acts, and compares the next Take with its table.
 */
#include "tests/user/user_test_support.h"

#include <algorithm>
#include <ostream>

namespace testing_support {

std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> UserTest::answer;
std::vector<Recorded> UserTest::log;

namespace {

LRESULT RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged on entry, so messages sent while this one is handled come after it in the log, as
  // WM_ERASEBKGND does after WM_PAINT.
  UserTest::log.push_back({hWnd, message, wParam});
  if (UserTest::answer)
    if (const auto result = UserTest::answer(hWnd, message, wParam, lParam)) return *result;
  return DefWindowProc(hWnd, message, wParam, lParam);
}

void Register(const char* name, UINT style, HBRUSH background) {
  WNDCLASS window_class{};
  window_class.style = style;
  window_class.lpfnWndProc = RecordingProc;
  window_class.hInstance = hMainInstance;
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  ASSERT_TRUE(RegisterClass(&window_class));
}

}  // namespace

// GoogleTest finds this by its name and prints failed comparisons with it. std::hex sticks to a
// stream, hence the std::dec at the end.
void PrintTo(const Recorded& recorded, std::ostream* out) {
  *out << "{hwnd " << recorded.hwnd << ", msg 0x" << std::hex << recorded.message << ", wParam 0x" << recorded.wParam
       << std::dec << "}";
}

void UserTest::SetUp() {
  PlatformTest::SetUp();
  log.clear();
  answer = nullptr;
  Register(kRecorder, CS_DBLCLKS, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Register(kPlain, 0, 0);
}

void UserTest::TearDown() {
  // A hook may refer to locals of the test that has just ended, so it goes before the base class
  // tears down.
  answer = nullptr;
  PlatformTest::TearDown();
}

HWND UserTest::Create(DWORD style, int x, int y, int width, int height, HWND parent, DWORD ex_style, WORD id,
                      const char* class_name) {
  return CreateWindowEx(ex_style, class_name, "", style, static_cast<INT>(x), static_cast<INT>(y),
                        static_cast<INT>(width), static_cast<INT>(height), parent, id, hMainInstance, nullptr);
}

std::vector<Recorded> UserTest::Take(std::initializer_list<UINT> only) {
  std::vector<Recorded> taken;
  for (const Recorded& recorded : log)
    if (only.size() == 0 || std::find(only.begin(), only.end(), recorded.message) != only.end())
      taken.push_back(recorded);
  // Empties the whole log, including the messages that `only` left out, so a filtered Take cannot
  // be followed by another for the rest.
  log.clear();
  return taken;
}

void UserTest::Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void UserTest::RunUntil(uint64_t at_ms) {
  const uint64_t now = host_.now_ms();
  // The interval is relative: at clock 10, RunUntil(30) sets 20 ms. A time already reached gives 1
  // ms, so the clock still moves on a little.
  const UINT stop = SetTimer(0, 0, static_cast<UINT>(at_ms > now ? at_ms - now : 1), nullptr);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    // Leaves before dispatching, so the stop timer reaches no procedure. WM_QUIT also ends the
    // loop, as GetMessage then returns FALSE.
    if (msg.hwnd == 0 && msg.message == WM_TIMER && msg.wParam == stop) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  KillTimer(0, stop);
}

host::InputEvent UserTest::MoveTo(int x, int y) {
  host::InputEvent event;
  event.kind = host::InputEvent::Kind::mouse_move;
  event.x = x;
  event.y = y;
  return event;
}

host::InputEvent UserTest::Button(host::Button button, bool down) {
  host::InputEvent event;
  event.kind = down ? host::InputEvent::Kind::button_down : host::InputEvent::Kind::button_up;
  event.button = button;
  return event;
}

host::InputEvent UserTest::Key(WPARAM key, bool down) {
  host::InputEvent event;
  event.kind = down ? host::InputEvent::Kind::key_down : host::InputEvent::Kind::key_up;
  event.key = key;
  return event;
}

host::InputEvent UserTest::Event(host::InputEvent::Kind kind) {
  host::InputEvent event;
  event.kind = kind;
  return event;
}

}  // namespace testing_support
