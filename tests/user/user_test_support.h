// Windows whose procedure records every message, for tests that compare the messages a
// sequence of calls produces with a table of the expected ones.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {

struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  bool operator==(const Recorded&) const = default;
};
void PrintTo(const Recorded& recorded, std::ostream* out);

class UserTest : public PlatformTest {
 public:
  // A window procedure's own answer to a message; nothing: DefWindowProc answers.
  static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
  static std::vector<Recorded> log;

 protected:
  // Class "Recorder": CS_DBLCLKS, white background; class "Plain": no double clicks, no
  // background. Both record and hand on to DefWindowProc, unless `answer` answers.
  static constexpr const char* kRecorder = "Recorder";
  static constexpr const char* kPlain = "Plain";

  void SetUp() override;
  void TearDown() override;

  HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = 0, DWORD ex_style = 0, WORD id = 0,
              const char* class_name = kRecorder);
  // The messages recorded since the last call, only those listed when `only` is not empty.
  std::vector<Recorded> Take(std::initializer_list<UINT> only = {});
  // Dispatches what the queue holds now, without waiting.
  void Pump();
  // Runs the message loop until the clock reaches `at_ms`.
  void RunUntil(uint64_t at_ms);
  void Input(uint64_t at_ms, host::InputEvent event) { host_.queue_input(at_ms, std::move(event)); }
  static host::InputEvent MoveTo(int x, int y);
  static host::InputEvent Button(host::Button button, bool down);
  static host::InputEvent Key(WPARAM key, bool down);
  static host::InputEvent Event(host::InputEvent::Kind kind);
};

}  // namespace testing_support
