/*
 * Keeps one pointer to the installed host, which it never deletes, in a function-local static;
 * Current() prints an error and aborts while that pointer is null.
 */
#include "host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

Host*& Slot() {
  static Host* installed = nullptr;
  return installed;
}

}  // namespace

Host& Current() {
  if (Slot() == nullptr) {
    std::fputs("quarle: internal error: the platform was used before a host was installed\n", stderr);
    std::abort();
  }
  return *Slot();
}

Host* Install(Host* host) {
  Host* previous = Slot();
  Slot() = host;
  return previous;
}

Host* Installed() { return Slot(); }

}  // namespace host
