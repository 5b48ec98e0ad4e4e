// The run of the module on the host that the start-up code chose: the screen made at the
// host's size, the module's entry called with the command tail, and the exit status.
#pragma once

#include <string>

#include "app/options.h"
#include "app/start_up.h"
#include "host/host.h"
#include "platform/display_mode.h"

namespace app {

// The display mode that the options ask for; true colour by default.
const platform::DisplayMode& DisplayModeOf(const Options& options);

// Installs `host` for the run, makes a screen of `screen`'s size in the `display` mode, calls
// `entry` with `tail` and gives the run's exit status: the host's where it ended the run,
// else the entry's.
int RunModule(host::Host& host, const platform::DisplayMode& display, ScreenSize screen, const std::string& tail,
              HINSTANCE hInstance, HINSTANCE hPrevInstance, EntryPoint entry);

// The status once the run's outputs are written: a failed one makes a normal end a failure.
int StatusAfterOutputs(int status, bool output_failed);

}  // namespace app
