/*
 * Connects a run to its trace: a scope object lends the trace the host's clock, while observers
 * and a message sink turn the host's end, its snapshots and library messages into events.
 */
#include "app/host_trace.h"

#include "platform/trace.h"

namespace app {
namespace {

void TraceEnd(int exit_status, const char* reason) {
  platform::trace::Event("end", {{"reason", reason}, {"code", int64_t{exit_status}}});
}

}  // namespace

TraceClockScope::TraceClockScope(host::Host& host) {
  // The clock keeps a reference, so the host must outlive this scope; the destructor puts an empty
  // clock in its place.
  platform::trace::SetClock([&host] { return host.now_ms(); });
}

TraceClockScope::~TraceClockScope() { platform::trace::SetClock({}); }

void TraceHeadlessEvents(host::HeadlessHost& host) {
  host.set_observer({
      .ended = TraceEnd,
      .snapshot_written =
          [](const std::filesystem::path& file) {
            platform::trace::Event("snapshot", {{"file", file.string()}});
          },
  });
}

void TraceSdlEvents(host::ScreenHost& host) { host.set_end_observer(TraceEnd); }

host::LibraryMessageSink TraceLibraryMessages() {
  return [](std::string_view library, std::string_view text) {
    platform::trace::Event("library", {{"from", std::string(library)}, {"text", std::string(text)}});
  };
}

}  // namespace app
