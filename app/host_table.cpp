#include "app/host_table.h"

#include "app/headless_run.h"
#include "app/sdl_run.h"
#include "host/sdl/wayland_host.h"

namespace app {
namespace {

bool Always(const HostRequest&) { return true; }

int RunHosted(const HostRun& run) {
  return RunOnSdl(run, false,
                  [](const HostRun& r, const host::SdlWindowOptions& window,
                     std::string* error) -> std::unique_ptr<host::ScreenHost> {
                    return host::SdlHost::OpenHosted(*r.hosted, window, error);
                  });
}

std::unique_ptr<host::ScreenHost> OpenWindow(const HostRun&, const host::SdlWindowOptions& window, std::string* error) {
  return host::SdlHost::OpenWindow(window, error);
}

std::unique_ptr<host::ScreenHost> OpenWayland(const HostRun&, const host::SdlWindowOptions& window,
                                              std::string* error) {
  return host::OpenWaylandHost(window, error);
}

std::unique_ptr<host::ScreenHost> OpenOwnWindows(const HostRun&, const host::SdlWindowOptions& window,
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
    // On Wayland, where SDL would take its Wayland driver: a host of our own, which draws
    // without OpenGL. The saver covers the desktop; anything else shows in one window, since
    // no Wayland program may place its windows.
    {.name = "wayland",
     .applies = [](const HostRequest& request) { return request.on_wayland != nullptr && request.on_wayland(); },
     .run = [](const HostRun& run) {
       return RunOnSdl(run, IsSaverTail(run.tail) && !run.options.window, OpenWayland);
     }},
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
