// How the run ends when the host ends it: the start-up code returns this status instead of
// what WINMAIN gave.
#pragma once

#include <optional>

namespace platform {

// The host's exit status once it has ended the run (124 for a time limit, 125 when nothing
// is left that could ever happen, 143 for a termination that the program did not act on);
// empty while the run goes on or when the program ended it itself.
std::optional<int> ForcedExitCode();

}  // namespace platform
