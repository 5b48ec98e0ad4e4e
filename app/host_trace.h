// The run's trace takes its clock from the host that the start-up code chose, and records
// what the headless host decides of its own accord (the end of the run and its snapshots)
// and what the libraries under the SDL host would otherwise print.
#pragma once

#include "host/headless/headless_host.h"
#include "host/host.h"
#include "host/sdl/library_messages.h"
#include "host/sdl/sdl_host.h"

namespace app {

// For as long as it lives: the trace's "t" is `host`'s clock.
class TraceClockScope {
 public:
  explicit TraceClockScope(host::Host& host);
  ~TraceClockScope();
  TraceClockScope(const TraceClockScope&) = delete;
  TraceClockScope& operator=(const TraceClockScope&) = delete;
};

// The "end" and "snapshot" lines of the trace come from `host`'s observer.
void TraceHeadlessEvents(host::HeadlessHost& host);

// The "end" line of a run that the SDL host ends of its own accord (a signal).
void TraceSdlEvents(host::ScreenHost& host);

// A "library" line of the trace for each message, with the library ("from") and its "text".
host::LibraryMessageSink TraceLibraryMessages();

}  // namespace app
