/*
 * Runs the module in an SDL window, from the single-saver lock to the exit status. The lock is
 * settled first, then the window options are made and passed to the row's opener, and RunModule
 * takes over once a host exists.
 */
#include "app/sdl_run.h"

#include <filesystem>

#include "app/headless_run.h"
#include "app/host_trace.h"
#include "app/module_run.h"
#include "app/saver_lock.h"
#include "app/window_icon.h"
#include "host/end_signals.h"
#include "resources/icon.h"

namespace app {
namespace {

constexpr ScreenSize kWindowScreen{640, 480};

}  // namespace

int RunOnSdl(const HostRun& run, bool full_screen, SdlOpener open) {
  const Options& options = run.options;
  // Declared before the host, so it is released after the host has been destroyed.
  std::optional<SaverLock> lock;  // held for as long as the saver runs
  // A daemon runs a saver of its own on each of its screens, and previews beside them.
  if (IsSaverTail(run.tail) && !run.hosted) {
    const std::filesystem::path lock_file = SaverLockFile();
    lock.emplace(lock_file);
    if (lock->state() == SaverLock::State::taken) return RunBesideAnotherSaver(run.tail, run.hInstance, run.entry);
    // Without a working lock the saver still runs; the user is only told.
    if (lock->state() == SaverLock::State::unavailable)
      run.err << "quarle: cannot lock " << lock_file.string() << " (" << lock->error()
              << "), so another saver that runs is not noticed\n";
  }
  host::SdlWindowOptions window;
  window.full_screen = full_screen;
  window.screen_size_asked = options.screen.has_value();
  // Full screen without --screen leaves width and height at their defaults; a plain window falls
  // back to 640 by 480.
  if (options.screen || !window.full_screen) {
    const ScreenSize size = options.screen.value_or(kWindowScreen);
    window.width = size.width;
    window.height = size.height;
  }
  window.scale = options.scale;
  window.library_messages = TraceLibraryMessages();
  std::string error;
  const host::EndSignals end_signals;  // before SDL starts, which then leaves them alone
  const std::unique_ptr<host::ScreenHost> host = open(run, window, &error);
  if (!host) {
    run.err << "quarle: " << error << "\n(--headless runs without a display)\n";
    return kNoScreenExitCode;
  }
  if (const auto icon = LoadIconPixels(run.hInstance, IDI_QUARLE))
    host->set_icon(icon->width, icon->height, icon->argb.data());
  TraceSdlEvents(*host);
  // The size is asked of the opened host, as it may differ from the one in the options.
  return RunModule(*host, DisplayModeOf(options), {host->width(), host->height()}, run.tail, run.hInstance, 0,
                   run.entry);
}

}  // namespace app
