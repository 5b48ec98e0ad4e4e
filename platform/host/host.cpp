#include "host/host.h"

#include "host/headless/headless_host.h"

namespace host {
namespace {

Host*& Installed() {
  static Host* installed = nullptr;
  return installed;
}

}  // namespace

Host& Current() {
  static HeadlessHost fallback;
  return Installed() ? *Installed() : fallback;
}

void Install(Host* host) { Installed() = host; }

}  // namespace host
