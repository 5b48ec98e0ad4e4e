// The exit statuses of a run that ends without the program's say, named once for the hosts,
// the platform and the start-up code.
#pragma once

namespace host {

// The time limit of a headless run (--until) came first.
inline constexpr int kTimeLimitExitStatus = 124;
// Nothing was left that could ever happen: no timer, no input to come.
inline constexpr int kNothingLeftExitStatus = 125;
// The system asked the program to end (SIGTERM) and the program did not act on it.
inline constexpr int kTerminatedExitStatus = 143;

}  // namespace host
