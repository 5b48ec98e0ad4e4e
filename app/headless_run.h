// The module's runs on the headless host: the one that --headless asks for, with its script,
// snapshots and end, and the one beside another saver that runs.
#pragma once

#include <string>

#include "app/host_table.h"

namespace app {

int RunHeadless(const HostRun& run);

// Another saver of the user's runs: this copy starts as a second instance of the module,
// with a previous instance given (the other copy's lives in its own process, so the one here
// stands for it), and on a host without a window and without time, so that it shows nothing.
int RunBesideAnotherSaver(const std::string& tail, HINSTANCE hInstance, EntryPoint entry);

}  // namespace app
