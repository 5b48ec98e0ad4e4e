#include "app/start_up.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/host_trace.h"
#include "app/module_info.h"
#include "app/options.h"
#include "app/saver_lock.h"
#include "app/saver_settings.h"
#include "app/script_file.h"
#include "app/window_icon.h"
#include "host/end_signals.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_parser.h"
#include "host/sdl/sdl_host.h"
#include "host/utf8_characters.h"
#include "platform/display_mode.h"
#include "platform/profile_actions.h"
#include "platform/profile_overrides.h"
#include "platform/run_state.h"
#include "platform/screen.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/whole_file.h"
#include "platform/windows_directory.h"
#include "quarle_version.h"
#include "resources/icon.h"
#include "shell/module_image.h"

namespace app {
namespace {

constexpr ScreenSize kHeadlessScreen{640, 480};
constexpr ScreenSize kWindowScreen{640, 480};

// Keeps `host` installed for as long as the run lasts.
class HostScope {
 public:
  explicit HostScope(host::Host& host) : previous_(host::Install(&host)) {}
  ~HostScope() { host::Install(previous_); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  host::Host* previous_;
};

// The exit status once the host has ended the run; otherwise what the program returned.
int FinalStatus(INT program_code) { return platform::ForcedExitCode().value_or(program_code); }

// The display mode that the options ask for; true colour by default.
const platform::DisplayMode& DisplayModeOf(const Options& options) {
  const platform::DisplayMode* mode = platform::FindDisplayMode(options.display);
  return mode != nullptr ? *mode : platform::DisplayModes().front();
}

int Run(host::Host& host, const platform::DisplayMode& display, ScreenSize screen, const std::string& tail,
        HINSTANCE hInstance, HINSTANCE hPrevInstance, EntryPoint entry) {
  const HostScope scope(host);
  const TraceClockScope clock(host);
  platform::SetDisplayMode(display);  // the options took only modes that are built
  platform::CreateScreen(screen.width, screen.height);
  // The desktop in its colour, where no saver will cover it at once.
  if (!IsSaverTail(tail)) InvalidateRect(0, nullptr, TRUE);
  platform::PresentScreen();  // the host shows the new screen
  platform::trace::Event("start", {{"tail", tail},
                                   {"screen", platform::trace::Raw{"[" + std::to_string(screen.width) + ", " +
                                                                   std::to_string(screen.height) + "]"}}});
  std::string command_line = platform::Utf8ToCp1252(tail);
  const int status = FinalStatus(entry(hInstance, hPrevInstance, command_line.data(), SW_SHOWNORMAL));
  platform::trace::Event("exit", {{"code", int64_t{status}}});
  return status;
}

// When a run without --until ends: a run always ends, but not before what its script and
// its snapshots ask for.
uint64_t HeadlessEnd(const Options& options, std::optional<uint64_t> last_script_ms) {
  uint64_t end_ms = kDefaultHeadlessEndMs;
  if (last_script_ms) end_ms = std::max(end_ms, *last_script_ms + kAfterLastScriptEventMs);
  for (const SnapshotRequest& snapshot : options.snapshots) end_ms = std::max(end_ms, snapshot.at_ms);
  return end_ms;
}

// Sets up the headless host from the options; false after telling the user what is wrong.
bool PrepareHeadless(const Options& options, host::HeadlessHost& host, std::ostream& err) {
  std::optional<uint64_t> last_script_ms;
  if (!options.script.empty()) {
    std::string text, why;
    if (!ReadScriptFile(options.script, &text, &why)) {
      err << "quarle: cannot read the script " << options.script.string() << ": " << why << '\n';
      return false;
    }
    host::ScriptParseResult script = host::ParseScript(text);
    if (!script.ok()) {
      err << "quarle: " << options.script.string() << ':' << script.error_line << ": " << script.error << '\n';
      return false;
    }
    if (!script.events.empty()) last_script_ms = script.events.back().at_ms;
    for (host::ScriptEvent& event : script.events) host.queue_input(event.at_ms, std::move(event.event));
  }
  for (const SnapshotRequest& snapshot : options.snapshots) host.queue_snapshot(snapshot.at_ms, snapshot.file);
  host.end_at(options.until_ms.value_or(HeadlessEnd(options, last_script_ms)));
  return true;
}

// Whether a snapshot could not be written, after naming each.
bool ReportSnapshotsNotTaken(host::HeadlessHost& host, std::ostream& err) {
  for (const auto& snapshot : host.failed_snapshots()) {
    err << "quarle: cannot write the snapshot " << snapshot.file.string();
    if (snapshot.error != 0) err << ": " << std::strerror(snapshot.error);
    err << '\n';
  }
  for (const auto& snapshot : host.pending_snapshots())
    err << "quarle: no snapshot " << snapshot.file.string() << ": the run ended at " << host.now_ms() << " ms, before "
        << snapshot.at_ms << " ms\n";
  return !host.failed_snapshots().empty();
}

// A snapshot is written whole or not at all, over the file there before.
int WriteSnapshotFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  return platform::WriteWholeFile(file, bytes, std::nullopt);
}

// The status once the run's outputs are written: a failed one makes a normal end a failure.
int StatusAfterOutputs(int status, bool output_failed) {
  constexpr int kEndSignalStatuses = 128;
  return output_failed && status < kEndSignalStatuses ? kOutputFailedExitCode : status;
}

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

int RunHeadless(const Options& options, const std::string& tail, HINSTANCE hInstance, EntryPoint entry,
                std::ostream& err) {
  host::HeadlessHost host;
  if (!PrepareHeadless(options, host, err)) return kUsageExitCode;
  host.write_files_with(WriteSnapshotFile);
  const host::EndSignals end_signals;
  TraceHeadlessEvents(host);
  const int status =
      Run(host, DisplayModeOf(options), options.screen.value_or(kHeadlessScreen), tail, hInstance, 0, entry);
  return StatusAfterOutputs(status, ReportSnapshotsNotTaken(host, err));
}

// Another saver of the user's runs: this copy starts as a second instance of the module,
// with a previous instance given (the other copy's lives in its own process, so the one here
// stands for it), and on a host without a window and without time, so that it shows nothing.
int RunBesideAnotherSaver(const std::string& tail, HINSTANCE hInstance, EntryPoint entry) {
  host::HeadlessHost host;
  host.end_at(0);
  TraceHeadlessEvents(host);
  return Run(host, platform::DisplayModes().front(), kHeadlessScreen, tail, hInstance, hInstance, entry);
}

int RunOnSdl(const Options& options, const std::optional<host::HostedWindow>& hosted, const std::string& tail,
             HINSTANCE hInstance, EntryPoint entry, std::ostream& err) {
  std::optional<SaverLock> lock;  // held for as long as the saver runs
  // A daemon runs a saver of its own on each of its screens, and previews beside them.
  if (IsSaverTail(tail) && !hosted) {
    const std::filesystem::path lock_file = SaverLockFile();
    lock.emplace(lock_file);
    if (lock->state() == SaverLock::State::taken) return RunBesideAnotherSaver(tail, hInstance, entry);
    if (lock->state() == SaverLock::State::unavailable)
      err << "quarle: cannot lock " << lock_file.string() << " (" << lock->error()
          << "), so another saver that runs is not noticed\n";
  }
  host::SdlWindowOptions window;
  // The saver covers the desktop; everything else, and a saver asked into a window, gets a
  // window of its own.
  window.full_screen = IsSaverTail(tail) && !options.window;
  // Dialogs each in a window of their own on the user's desktop, or on a desktop of the
  // platform's in one window (--desktop) where the user asked for the old look.
  const bool own_windows = !IsSaverTail(tail) && !options.desktop;
  window.screen_size_asked = options.screen.has_value();
  if (options.screen || !window.full_screen) {
    const ScreenSize size = options.screen.value_or(kWindowScreen);
    window.width = size.width;
    window.height = size.height;
  }
  window.scale = options.scale;
  window.library_messages = TraceLibraryMessages();
  std::string error;
  const host::EndSignals end_signals;  // before SDL starts, which then leaves them alone
  const std::unique_ptr<host::SdlHost> host = hosted        ? host::SdlHost::OpenHosted(*hosted, window, &error)
                                              : own_windows ? host::SdlHost::OpenOwnWindows(window, &error)
                                                            : host::SdlHost::OpenWindow(window, &error);
  if (!host) {
    err << "quarle: " << error << "\n(--headless runs without a display)\n";
    return kNoScreenExitCode;
  }
  if (const auto icon = LoadIconPixels(hInstance, IDI_QUARLE))
    host->set_icon(icon->width, icon->height, icon->argb.data());
  TraceSdlEvents(*host);
  return Run(*host, DisplayModeOf(options), {host->width(), host->height()}, tail, hInstance, 0, entry);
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
  const int status = options.headless ? RunHeadless(options, tail, hInstance, entry, err)
                                      : RunOnSdl(options, hosted, tail, hInstance, entry, err);
  const bool settings_stored = StoreKeptSettings(err);
  platform::ClearProfileOverrides();  // they were this run's
  return StatusAfterOutputs(status, !CloseTrace(options, err) || !settings_stored);
}

}  // namespace app
