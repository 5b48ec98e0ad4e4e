// The start-up code of quarle: reads the options, picks the host, prepares the screen,
// the Windows directory and the trace, loads the module and calls its entry with the
// command tail.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "win16/windows.h"

namespace app {

using EntryPoint = INT (*)(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow);

constexpr int kUsageExitCode = 2;
constexpr int kNoScreenExitCode = 1;
// A picture or the trace that the run was asked for could not be written (EX_IOERR of
// sysexits.h); a status of an end signal (128 + N) stays as it is.
constexpr int kOutputFailedExitCode = 74;

// Runs the program with `args` (without the program's name) and gives its exit status.
int RunQuarle(std::span<const std::string> args, EntryPoint entry, std::ostream& out, std::ostream& err);

}  // namespace app
