// The bytes behind one global block.
//
// Small blocks come from the C heap, which hands back pages that earlier blocks touched.
// Where the kernel offers transparent huge pages, blocks from MappedFrom() on get a mapping
// of their own, on a huge-page boundary and asking for huge pages: one fault and one clear
// of 2 MiB cost less than the 4 KiB faults of 96 KiB, so from there on the first touch of a
// block is cheaper in huge pages, and its pages go back to the system when it is freed. The
// mapping covers the block's last part with a huge page too unless that part is smaller than
// the same break-even, so that the cost of a block grows with its size at every size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What bytes that storage adds (a new block's, or a grown block's new part) read: 0, or
// whatever they held, for a caller that writes them all at once.
enum class AddedBytes { zeroed, unset };

class BlockStorage {
 public:
  // The smallest block that gets a mapping of its own: the huge-page break-even, or 32 MiB
  // where the kernel gives no huge pages (there a mapping only saves the heap's fragments).
  static std::size_t MappedFrom();

  // `size` bytes, zeroed or not as asked; empty (false) when the system has no memory left.
  // Every storage, even of 0 bytes, has an address of its own.
  static BlockStorage Allocate(std::size_t size, AddedBytes added);

  BlockStorage() = default;
  ~BlockStorage();
  BlockStorage(BlockStorage&& other) noexcept;
  BlockStorage& operator=(BlockStorage&& other) noexcept;

  // Keeps the first min(old, new) bytes, the rest as asked; may move the bytes. On failure
  // the storage stays as it was.
  bool Resize(std::size_t size, AddedBytes added);

  explicit operator bool() const { return data_ != nullptr; }
  uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  BlockStorage(uint8_t* data, std::size_t size, std::size_t mapping_length)
      : data_(data), size_(size), mapping_length_(mapping_length) {}
  bool ResizeMapping(std::size_t size);
  void Release();

  uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  // 0 for heap storage. A mapping's bytes past size_ read 0: shrinking zeroes what it gives up.
  std::size_t mapping_length_ = 0;
};

}  // namespace platform
