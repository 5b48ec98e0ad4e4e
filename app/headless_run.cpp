#include "app/headless_run.h"

#include <algorithm>
#include <cstring>

#include "app/host_trace.h"
#include "app/module_run.h"
#include "app/script_file.h"
#include "host/end_signals.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_parser.h"
#include "platform/whole_file.h"

namespace app {
namespace {

constexpr ScreenSize kHeadlessScreen{640, 480};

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

}  // namespace

int RunHeadless(const HostRun& run) {
  host::HeadlessHost host;
  if (!PrepareHeadless(run.options, host, run.err)) return kUsageExitCode;
  host.write_files_with(WriteSnapshotFile);
  const host::EndSignals end_signals;
  TraceHeadlessEvents(host);
  const int status = RunModule(host, DisplayModeOf(run.options), run.options.screen.value_or(kHeadlessScreen), run.tail,
                               run.hInstance, 0, run.entry);
  return StatusAfterOutputs(status, ReportSnapshotsNotTaken(host, run.err));
}

int RunBesideAnotherSaver(const std::string& tail, HINSTANCE hInstance, EntryPoint entry) {
  host::HeadlessHost host;
  host.end_at(0);
  TraceHeadlessEvents(host);
  return RunModule(host, platform::DisplayModes().front(), kHeadlessScreen, tail, hInstance, hInstance, entry);
}

}  // namespace app
