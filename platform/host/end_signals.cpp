/*
 * Notes an end signal in a flag for the run to poll, so that the process is not ended at once.
 * Constructing an EndSignals swaps in the handler and destroying it restores the saved actions.
 * These are process-wide, so two objects must not live at the same time: the second would save
 * this handler as the former one.
 */
#include "host/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace host {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t pending_signal = 0;
std::array<struct sigaction, kEndSignals.size()> previous_actions{};

std::atomic<int> wake_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");

void NoteSignal(int signal) {
  pending_signal = signal;
  if (const int fd = wake_fd.load(); fd >= 0) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    (void)!::write(fd, "", 1);
    errno = saved;
  }
}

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

void WakeOnEndSignal(int fd) { wake_fd.store(fd); }

const char* EndSignalReason(int signal) {
  switch (signal) {
    case SIGTERM: return "signal SIGTERM";
    case SIGINT: return "signal SIGINT";
    case SIGHUP: return "signal SIGHUP";
    default: return "signal";
  }
}

}  // namespace host
