// How the run ends when the host ends it: the start-up code returns this status instead of
// what WINMAIN gave.
#pragma once

#include <optional>

namespace platform {

// The exit status once the host has ended the run (one of host/exit_status.h); empty while
// the run goes on or when the program ended it itself.
std::optional<int> ForcedExitCode();

}  // namespace platform
