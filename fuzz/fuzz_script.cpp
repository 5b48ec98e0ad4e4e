// Any bytes at all, as a headless input script: a list of events in time order, or an
// error naming a line of the text.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "host/headless/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::ScriptParseResult result = host::ParseScript(text);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!result.ok() && (result.error_line > lines || result.error.empty() || !result.events.empty())) std::abort();
  for (std::size_t i = 1; i < result.events.size(); ++i)
    if (result.events[i].at_ms < result.events[i - 1].at_ms) std::abort();
  return 0;
}
