#include "app/start_up.h"

#include <cstdlib>
#include <cstring>

#include "app/host_table.h"
#include "app/module_info.h"
#include "app/module_run.h"
#include "app/options.h"
#include "app/saver_options.h"
#include "app/saver_settings.h"
#include "host/sdl/wayland_host.h"
#include "host/utf8_characters.h"
#include "platform/profile_actions.h"
#include "platform/profile_overrides.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/windows_directory.h"
#include "quarle_version.h"
#include "shell/module_image.h"

namespace app {
namespace {

// Stores what the program's last action wrote to profile files and kept; false, after
// naming each file that failed, if any did.
bool StoreKeptSettings(std::ostream& err) {
  const std::vector<platform::ProfileWriteFailure> failures = platform::EndProfileAction();
  for (const auto& failure : failures)
    err << "quarle: cannot write " << platform::Cp1252ToUtf8(failure.file) << ": "
        << platform::Cp1252ToUtf8(failure.reason) << '\n';
  return failures.empty();
}

// Closes the trace; false, after saying why, when it could not be written whole.
bool CloseTrace(const Options& options, std::ostream& err) {
  const int error = platform::trace::Close();
  if (error == 0) return true;
  err << "quarle: cannot write the trace " << options.trace.string() << ": " << std::strerror(error) << '\n';
  return false;
}

// A tail that is neither switch opens the configuration dialog without an owner, as the
// program's rules say; a user who typed it at a terminal hears why no saver appears.
void NoteUnknownTail(const std::string& tail, std::ostream& err) {
  if (tail.empty() || IsSaverTail(tail) || IsConfigureTail(tail)) return;
  err << "quarle: '" << tail << "' is neither /s (the saver) nor /c: opening the configuration dialog\n";
}

}  // namespace

int RunQuarle(std::span<const std::string> args, EntryPoint entry, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    err << "quarle: " << host::PrintableText(parsed.error) << "\nTry 'quarle --help'.\n";
    return kUsageExitCode;
  }
  const Options& options = parsed.options;
  if (options.help) {
    out << Usage() << SaverUsage();
    return 0;
  }
  if (options.version) {
    out << "quarle " << QUARLE_VERSION << '\n';
    return 0;
  }
  if (options.module_info) {
    PrintModuleInfo(QuarleModuleImage(), out);
    return 0;
  }
  if (!options.trace.empty() && !platform::trace::Open(options.trace)) {
    err << "quarle: cannot write the trace " << options.trace.string() << '\n';
    return kUsageExitCode;
  }
  if (!options.windir.empty()) platform::SetWindowsDirectory(options.windir);
  std::optional<host::HostedWindow> hosted;
  if (options.saver.hosted()) {
    const HostedTarget target = HostedTargetOf(options.saver, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target.error.empty()) {
      platform::trace::Close();
      err << "quarle: " << host::PrintableText(target.error) << '\n';
      return kUsageExitCode;
    }
    hosted = host::HostedWindow{target.window_id};
  }
  // A daemon starts its saver with the window alone.
  const std::string tail = hosted && options.tail.empty() ? std::string("/s") : CommandTail(options);
  NoteUnknownTail(tail, err);
  const HINSTANCE hInstance = platform::LoadModuleImage(QuarleModuleImage());
  if (const std::string error = InstallSaverSettings(options.saver.settings, hosted.has_value(), hInstance);
      !error.empty()) {
    platform::ClearProfileOverrides();
    platform::trace::Close();
    err << "quarle: " << error << '\n';
    return kUsageExitCode;
  }
  const HostRow& chosen = ChooseHost({options, tail, host::WaylandHostChosen});
  const int status = chosen.run({options, tail, hosted, hInstance, entry, err});
  const bool settings_stored = StoreKeptSettings(err);
  platform::ClearProfileOverrides();  // they were this run's
  return StatusAfterOutputs(status, !CloseTrace(options, err) || !settings_stored);
}

}  // namespace app
