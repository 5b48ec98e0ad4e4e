// SIGTERM, SIGINT and SIGHUP end a run cleanly: while an EndSignals lives, such a signal is
// noted instead of ending the process at once, and the host ends the run at its next wait
// with 128 + the signal's number, so that the run's trace gets its end and exit events. A
// signal is never taken for the user's or a window's request to close, which a program
// may refuse (a protected saver does).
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
// A byte is written to `fd` at each such signal, for a host whose wait the signal does not
// wake by itself; -1: none.
void WakeOnEndSignal(int fd);

}  // namespace host
