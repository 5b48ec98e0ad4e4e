// Local memory: small fixed blocks of the task's local heap.
#include <memory>

#include "kernel/handle_table.h"
#include "platform/memory_diagnostics.h"
#include "win16/kernel.h"

namespace platform {
namespace {

struct LocalBlock {
  std::unique_ptr<uint8_t[]> bytes;
  int lock_count = 0;
};

HandleTable<LocalBlock>& LocalHeap() {
  static HandleTable<LocalBlock> heap;
  return heap;
}

}  // namespace

std::size_t LiveLocalBlocks() { return LocalHeap().live_count(); }

}  // namespace platform

using platform::LocalHeap;

HLOCAL LocalAlloc(UINT /*flags*/, UINT bytes) {
  // Like global blocks, local blocks always start zeroed.
  platform::LocalBlock block{std::make_unique<uint8_t[]>(bytes == 0 ? 1 : bytes), 0};
  return LocalHeap().add(std::move(block));
}

void* LocalLock(HLOCAL handle) {
  auto* block = LocalHeap().find(handle);
  if (block == nullptr) return nullptr;
  ++block->lock_count;
  return block->bytes.get();
}

BOOL LocalUnlock(HLOCAL handle) {
  auto* block = LocalHeap().find(handle);
  if (block == nullptr || block->lock_count == 0) return FALSE;
  --block->lock_count;
  return block->lock_count > 0 ? TRUE : FALSE;
}

HLOCAL LocalFree(HLOCAL handle) { return LocalHeap().remove(handle) ? 0 : handle; }
