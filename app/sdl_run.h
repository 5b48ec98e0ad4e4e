// The module's run on one of the SDL hosts: the saver's lock, the host opened as its row
// says, the program's icon, and the message and status when there is no screen to open.
#pragma once

#include <memory>
#include <string>

#include "app/host_table.h"
#include "host/sdl/sdl_host.h"

namespace app {

// Opens the SDL host of a row from the window options that RunOnSdl made of the run's.
using SdlOpener = std::unique_ptr<host::ScreenHost> (*)(const HostRun& run, const host::SdlWindowOptions& window,
                                                        std::string* error);

// `full_screen`: the one window covers the display, at the display's size unless --screen
// asks for another.
int RunOnSdl(const HostRun& run, bool full_screen, SdlOpener open);

}  // namespace app
