#include "kernel/pending_temporaries.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/replacement_file.h"

namespace platform {
namespace {

constexpr int kSlots = 8;

struct Slot {
  char path[PATH_MAX];
  volatile sig_atomic_t taken;
};
Slot slots[kSlots];

void RemoveAndEnd(int signal_number) {
  for (Slot& slot : slots)
    if (slot.taken) ::unlink(slot.path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

namespace pending_temporaries {

int Remember(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].taken) continue;
    std::strcpy(slots[i].path, path);
    slots[i].taken = 1;  // only a whole path is ever seen by the handler
    return i;
  }
  return -1;
}

void Forget(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].taken = 0;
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
