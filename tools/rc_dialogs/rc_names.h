// The names a resource script may use for numbers: the platform's window, dialog and
// control styles and the standard command ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc_dialogs {

std::optional<int64_t> KnownName(const std::string& name);

}  // namespace rc_dialogs
