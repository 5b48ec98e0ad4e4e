// How much memory dibtool's images may take in all (--max-bytes): the blocks it reads,
// makes and draws into together. A request past the bound fails as one the system cannot
// grant, and the command's failure then says that the bound was the cause.
#pragma once

#include <cstdint>

namespace dibtool {

// A 256-million-pixel image at 24 bits, drawn or copied, fits twice over.
constexpr uint64_t kDefaultMaxBytes = uint64_t{2} << 30;

void SetMaxBytes(uint64_t bytes);

// After a command that failed: a line on standard error when --max-bytes refused memory.
void ReportMaxBytesRefusal();

}  // namespace dibtool
