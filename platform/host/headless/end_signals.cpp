/*
 * Puts one handler on three signals for as long as an EndSignals object lives; the handler does no
 * more than store the signal's number, which the headless host's wait() reads through
 * PendingEndSignal().
 */
#include "host/headless/end_signals.h"

#include <signal.h>

#include <array>

namespace host {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

// A handler may write this type while the code it interrupts reads it.
volatile sig_atomic_t pending_signal = 0;
// Filled by the constructor, index for index with kEndSignals, for the destructor to put back.
std::array<struct sigaction, kEndSignals.size()> previous_actions{};

void NoteSignal(int signal) { pending_signal = signal; }

}  // namespace

EndSignals::EndSignals() {
  pending_signal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &action, &previous_actions[i]);
}

EndSignals::~EndSignals() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &previous_actions[i], nullptr);
  pending_signal = 0;
}

int PendingEndSignal() { return pending_signal; }

const char* EndSignalReason(int signal) {
  switch (signal) {
    case SIGTERM: return "signal SIGTERM";
    case SIGINT: return "signal SIGINT";
    case SIGHUP: return "signal SIGHUP";
    default: return "signal";
  }
}

}  // namespace host
