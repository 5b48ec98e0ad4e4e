#include "kernel/pending_temporaries.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/replacement_file.h"

namespace platform {
namespace {

constexpr int kSlots = 8;

// A slot is claimed before its path is written and shown to the handler only after: the
// handler never sees half a path, and two threads never write the same slot.
enum SlotState : int { kFree, kWriting, kReady };
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

struct Slot {
  char path[PATH_MAX];
  std::atomic<int> state{kFree};
};
// Zeroed by the loader rather than by code at start, which would touch each slot's page of
// every command that never writes a file.
constinit Slot slots[kSlots]{};

void RemoveAndEnd(int signal_number) {
  for (Slot& slot : slots)
    if (slot.state.load(std::memory_order_acquire) == kReady) ::unlink(slot.path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

namespace pending_temporaries {

int Remember(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!slots[i].state.compare_exchange_strong(free, kWriting, std::memory_order_acquire)) continue;
    std::strcpy(slots[i].path, path);
    slots[i].state.store(kReady, std::memory_order_release);
    return i;
  }
  return -1;
}

void Forget(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

}  // namespace pending_temporaries

void RemoveTemporariesOnEndSignals() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;  // nohup
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace platform
