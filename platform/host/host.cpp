/*
 * Keeps one process-wide pointer to the installed host, not owned here; using it while it is null
 * ends the program with a message.
 */
#include "host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

Host*& Installed() {
  static Host* installed = nullptr;
  return installed;
}

}  // namespace

Host& Current() {
  if (Installed() == nullptr) {
    std::fputs("quarle: internal error: the platform was used before a host was installed\n", stderr);
    std::abort();
  }
  return *Installed();
}

Host* Install(Host* host) {
  Host* previous = Installed();
  Installed() = host;
  return previous;
}

}  // namespace host
