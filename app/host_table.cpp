#include "app/host_table.h"

#include "app/headless_run.h"
#include "app/sdl_run.h"

namespace app {
namespace {

bool Always(const HostRequest&) { return true; }

int RunHosted(const HostRun& run) {
  return RunOnSdl(run, false, [](const HostRun& r, const host::SdlWindowOptions& window, std::string* error) {
    return host::SdlHost::OpenHosted(*r.hosted, window, error);
  });
}

std::unique_ptr<host::SdlHost> OpenWindow(const HostRun&, const host::SdlWindowOptions& window, std::string* error) {
  return host::SdlHost::OpenWindow(window, error);
}

std::unique_ptr<host::SdlHost> OpenOwnWindows(const HostRun&, const host::SdlWindowOptions& window,
                                              std::string* error) {
  return host::SdlHost::OpenOwnWindows(window, error);
}

// clang-format off
constexpr HostRow kHostTable[] = {
    // The virtual clock, scripted input and snapshots, no window.
    {.name = "headless",
     .applies = [](const HostRequest& request) { return request.options.headless; },
     .run = RunHeadless},
    // The saver in a window that a screen-saver daemon hands over.
    {.name = "sdl-hosted",
     .applies = [](const HostRequest& request) { return request.options.saver.hosted(); },
     .run = RunHosted},
    // The saver over the desktop, on every monitor.
    {.name = "sdl-full-screen",
     .applies = [](const HostRequest& request) { return IsSaverTail(request.tail) && !request.options.window; },
     .run = [](const HostRun& run) { return RunOnSdl(run, true, OpenWindow); }},
    // Each dialog in a window of its own on the user's desktop. Off X11 no program may place
    // its windows: the host opens the one window instead.
    {.name = "sdl-own-windows",
     .applies = [](const HostRequest& request) { return !IsSaverTail(request.tail) && !request.options.desktop; },
     .run = [](const HostRun& run) { return RunOnSdl(run, false, OpenOwnWindows); }},
    // The screen in one window: a saver asked into one, or --desktop's look.
    {.name = "sdl-window",
     .applies = Always,
     .run = [](const HostRun& run) { return RunOnSdl(run, false, OpenWindow); }},
};
// clang-format on

}  // namespace

std::span<const HostRow> HostTable() { return kHostTable; }

const HostRow& ChooseHost(const HostRequest& request) {
  for (const HostRow& row : kHostTable)
    if (row.applies(request)) return row;
  return kHostTable[std::size(kHostTable) - 1];
}

}  // namespace app
