// The trace's record of the input that the platform gets from its host.
#pragma once

#include "host/host.h"

namespace platform::user {

// An "input" line for `event`, before the platform acts on it. While the keyboard is in a
// window that holds a password field, a key's line says only that a key went down or up,
// and typed characters leave no line at all.
void TraceInput(const host::InputEvent& event);

}  // namespace platform::user
