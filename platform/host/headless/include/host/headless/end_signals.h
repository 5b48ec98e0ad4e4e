// SIGTERM, SIGINT and SIGHUP end a headless run cleanly: while an EndSignals lives, such a
// signal is noted instead of ending the process at once, and the headless host ends the
// run at its next wait, so that the run's trace gets its end and exit events.
#pragma once

namespace host {

class EndSignals {
 public:
  EndSignals();
  ~EndSignals();  // the handlers from before come back
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;
};

// The signal noted while the EndSignals lives, or 0.
int PendingEndSignal();
// Why the run ended, as the trace says it: "signal SIGTERM", say.
const char* EndSignalReason(int signal);

}  // namespace host
