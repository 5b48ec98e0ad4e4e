/*
 * Reads the current action of each signal first, and resets it to the default only if that read
 * succeeds and the signal is not ignored.
 */
#include "host/sdl/sdl_end_signals.h"

#include <signal.h>

#include <initializer_list>

namespace host {

void LeaveEndSignalsToSdl() {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
  }
}

}  // namespace host
