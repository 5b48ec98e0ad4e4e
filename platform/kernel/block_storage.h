// The bytes behind one global block, always zero-filled where nothing was written.
//
// Small blocks come from the C heap: it hands back pages that earlier blocks touched, which
// is the cheapest zeroed memory there is for them. Blocks from kMappedFrom on get a mapping
// of their own, starting on a page boundary (on a huge-page boundary where the kernel offers
// transparent huge pages, which the mapping then asks for): a 48 MiB image costs two dozen
// page faults instead of twelve thousand, and its pages go back to the system when freed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class BlockStorage {
 public:
  static constexpr std::size_t kMappedFrom = std::size_t{32} << 20;

  // `size` zeroed bytes; empty (false) when the system has no memory left. Every storage,
  // even of 0 bytes, has an address of its own.
  static BlockStorage Zeroed(std::size_t size);

  BlockStorage() = default;
  ~BlockStorage();
  BlockStorage(BlockStorage&& other) noexcept;
  BlockStorage& operator=(BlockStorage&& other) noexcept;

  // Keeps the first min(old, new) bytes and zeroes the rest; may move the bytes. On failure
  // the storage stays as it was.
  bool Resize(std::size_t size);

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
