/*
 * Passes the memory bound to the platform layer and keeps a copy to quote when a request was
 * refused over it.
 */
#include "tools/dibtool/memory_limit.h"

#include <cstdio>

#include "platform/memory_diagnostics.h"

namespace dibtool {
namespace {

uint64_t max_bytes = kDefaultMaxBytes;

}  // namespace

void SetMaxBytes(uint64_t bytes) {
  max_bytes = bytes;
  platform::SetGlobalMemoryBudget(bytes);
}

void ReportMaxBytesRefusal() {
  const uint64_t refused = platform::RefusedOverGlobalBudget();
  // Zero means there is no refusal to tell, so no line is written.
  if (refused == 0) return;
  std::fprintf(stderr,
               "dibtool: the images need more memory than --max-bytes %llu (a block of %llu bytes was refused)\n",
               static_cast<unsigned long long>(max_bytes), static_cast<unsigned long long>(refused));
}

}  // namespace dibtool
