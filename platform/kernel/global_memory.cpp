// Global memory: movable, lockable blocks behind 16-bit handles.
#include <unistd.h>

#include <cstring>
#include <map>

#include "kernel/block_storage.h"
#include "kernel/handle_table.h"
#include "platform/memory_diagnostics.h"
#include "win16/kernel.h"

namespace platform {
namespace {

struct GlobalBlock {
  BlockStorage bytes;  // as many as GlobalSize reports: the request plus any slack
  int lock_count = 0;
};

struct GlobalHeap {
  HandleTable<GlobalBlock> blocks;
  std::map<const uint8_t*, HGLOBAL> by_address;  // for FindGlobalBlock
  DWORD slack = 0;
  uint64_t limit = 0;
  uint64_t budget = UINT64_MAX;  // for all live blocks together
  uint64_t live_bytes = 0;
  uint64_t refused_over_budget = 0;
};

uint64_t MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
}

GlobalHeap& Heap() {
  static GlobalHeap heap = [] {
    GlobalHeap fresh;
    fresh.limit = MachineMemory();
    return fresh;
  }();
  return heap;
}

// The size a request gets, or nothing when it cannot be granted; `replaced` is what a
// block that grows holds now.
std::optional<DWORD> GrantedSize(DWORD requested, uint64_t replaced = 0) {
  GlobalHeap& heap = Heap();
  const uint64_t size = uint64_t{requested} + heap.slack;
  if (size > UINT32_MAX || size > heap.limit) return std::nullopt;
  if (heap.live_bytes - replaced + size > heap.budget) {
    heap.refused_over_budget = size;
    return std::nullopt;
  }
  return static_cast<DWORD>(size);
}

// GMEM_ZEROINIT zeroes what a block gains; without it the caller writes every byte itself.
AddedBytes AddedBytesFor(UINT flags) { return (flags & GMEM_ZEROINIT) != 0 ? AddedBytes::zeroed : AddedBytes::unset; }

}  // namespace

std::size_t LiveGlobalBlocks() { return Heap().blocks.live_count(); }

int GlobalLockCount(HGLOBAL handle) {
  const GlobalBlock* block = Heap().blocks.find(handle);
  return block ? block->lock_count : 0;
}

void SetGlobalSlack(DWORD bytes) { Heap().slack = bytes; }
void SetGlobalMemoryLimit(uint64_t bytes) { Heap().limit = bytes; }
void ResetGlobalMemoryLimit() { Heap().limit = MachineMemory(); }

void SetGlobalMemoryBudget(uint64_t bytes) {
  Heap().budget = bytes;
  Heap().refused_over_budget = 0;
}
uint64_t GlobalMemoryInUse() { return Heap().live_bytes; }
uint64_t RefusedOverGlobalBudget() { return Heap().refused_over_budget; }

std::optional<BlockExtent> FindGlobalBlock(const void* address) {
  const auto* byte = static_cast<const uint8_t*>(address);
  auto& by_address = Heap().by_address;
  auto after = by_address.upper_bound(byte);
  if (after == by_address.begin()) return std::nullopt;
  const auto& [begin, handle] = *std::prev(after);
  const GlobalBlock* block = Heap().blocks.find(handle);
  // The address just past a block still belongs to it, with nothing left to read there:
  // a pointer to the end of a block, or into an empty one, must not count as unbounded.
  if (block == nullptr || byte > begin + block->bytes.size()) return std::nullopt;
  return BlockExtent{begin, begin + block->bytes.size()};
}

}  // namespace platform

using platform::GlobalBlock;
using platform::Heap;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  const auto size = platform::GrantedSize(bytes);
  if (!size) return 0;
  GlobalBlock block;
  block.bytes = platform::BlockStorage::Allocate(*size, platform::AddedBytesFor(flags));
  if (!block.bytes) return 0;
  const uint8_t* address = block.bytes.data();
  const HGLOBAL handle = Heap().blocks.add(std::move(block));
  if (handle == 0) return 0;
  Heap().by_address[address] = handle;
  Heap().live_bytes += *size;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
  GlobalBlock* block = Heap().blocks.find(handle);
  if (block == nullptr) return 0;
  const std::size_t held = block->bytes.size();
  const auto size = platform::GrantedSize(bytes, held);
  if (!size) return 0;
  const uint8_t* before = block->bytes.data();
  if (!block->bytes.Resize(*size, platform::AddedBytesFor(flags))) return 0;
  Heap().live_bytes = Heap().live_bytes - held + block->bytes.size();
  Heap().by_address.erase(before);
  Heap().by_address[block->bytes.data()] = handle;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = Heap().blocks.find(handle);
  if (block == nullptr) return nullptr;
  ++block->lock_count;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* block = Heap().blocks.find(handle);
  if (block == nullptr || block->lock_count == 0) return FALSE;
  --block->lock_count;
  return block->lock_count > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL handle) {
  const GlobalBlock* block = Heap().blocks.find(handle);
  return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  GlobalBlock* block = Heap().blocks.find(handle);
  if (block == nullptr) return handle;
  Heap().live_bytes -= block->bytes.size();
  Heap().by_address.erase(block->bytes.data());
  Heap().blocks.remove(handle);
  return 0;
}

void hmemcpy(void* destination, const void* source, LONG bytes) {
  if (bytes > 0) std::memmove(destination, source, static_cast<size_t>(bytes));
}
