// The input script of a headless run: lines "MS ACTION [ARGS]", '#' starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace host {

struct ScriptEvent {
  uint64_t at_ms = 0;
  InputEvent event;
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;  // in time order; events of the same time in line order
  int error_line = 0;               // 0 when the script is good
  std::string error;
  bool ok() const { return error_line == 0; }
};

ScriptParseResult ParseScript(std::string_view text);

// The key code of a script key name ("Return", "F1", "A", "7", ...), 0 when it has none.
KeyCode ScriptKeyCode(std::string_view name);

}  // namespace host
