// What the platform tells tests and its own layers about global and local memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "win16/types.h"

namespace platform {

// Number of global blocks alive now.
std::size_t LiveGlobalBlocks();
// How often the block is locked now; 0 for an unlocked block or a bad handle.
int GlobalLockCount(HGLOBAL block);
// Bytes the allocator adds behind every block allocated or grown from now on.
void SetGlobalSlack(DWORD bytes);
// The largest block the allocator grants; by default the machine's memory.
void SetGlobalMemoryLimit(uint64_t bytes);
void ResetGlobalMemoryLimit();
// How many bytes all live blocks together may hold (by default, no bound): a request past
// it is refused like one the system cannot grant. Setting it forgets earlier refusals.
void SetGlobalMemoryBudget(uint64_t bytes);
// The bytes that live blocks hold now.
uint64_t GlobalMemoryInUse();
// The size of the last request that the budget refused since it was set, or 0.
uint64_t RefusedOverGlobalBudget();

// The extent of the global block that holds an address, so that a reader handed a
// pointer into a block never reads past it.
struct BlockExtent {
  const uint8_t* begin;
  const uint8_t* end;
};
std::optional<BlockExtent> FindGlobalBlock(const void* address);

std::size_t LiveLocalBlocks();

}  // namespace platform
