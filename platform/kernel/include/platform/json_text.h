// JSON string literals, for the trace and for tools that print JSON.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` (UTF-8) as a quoted JSON string, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);

}  // namespace platform
