#include "kernel/block_storage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t RoundUp(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit * unit; }

// A setting of the kernel's, one short line: one open and one read, since a command that
// runs for a millisecond asks for two of them at its first large block.
std::string SystemSetting(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[256];
  const ssize_t got = ::read(fd, text, sizeof(text));
  ::close(fd);
  return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
}

// The size of a transparent huge page when the kernel gives them to mappings that ask
// ("always" or "madvise"), else 0.
std::size_t HugePageSize() {
  static const std::size_t size = [] {
    const std::string modes = SystemSetting("/sys/kernel/mm/transparent_hugepage/enabled");
    if (modes.find("[always]") == std::string::npos && modes.find("[madvise]") == std::string::npos)
      return std::size_t{0};
    const unsigned long bytes =
        std::strtoul(SystemSetting("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size").c_str(), nullptr, 10);
    const bool usable = bytes > PageSize() && (bytes & (bytes - 1)) == 0;
    return usable ? static_cast<std::size_t>(bytes) : std::size_t{0};
  }();
  return size;
}

// Below this many bytes 4 KiB pages fault in faster than one huge page clears: measured
// with fresh reads from the page cache, 4 KiB pages cost 0.36 ms a MiB, a huge page 0.03 ms.
constexpr std::size_t kHugePageBreakEven = std::size_t{96} << 10;

// How many bytes a block of `size` maps: its pages, and its last huge page whole unless the
// block's part in it is smaller than the break-even.
std::size_t MappingLength(std::size_t size) {
  const std::size_t huge = HugePageSize();
  if (huge != 0 && size % huge >= kHugePageBreakEven) return RoundUp(size, huge);
  return RoundUp(size, PageSize());
}

// `length` bytes (a multiple of the page size) of fresh anonymous memory. With huge pages
// the mapping is cut out of a larger one so that it starts on a huge-page boundary: every
// whole huge page inside it can then be served by one.
uint8_t* MapZeroed(std::size_t length) {
  const std::size_t huge = HugePageSize();
  const std::size_t reserved = huge != 0 ? length + huge - PageSize() : length;
  void* memory = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  auto* start = static_cast<uint8_t*>(memory);
  if (huge == 0) return start;
  auto* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), huge));
  uint8_t* const end = aligned + length;
  if (aligned != start) ::munmap(start, static_cast<std::size_t>(aligned - start));
  if (end != start + reserved) ::munmap(end, static_cast<std::size_t>(start + reserved - end));
  ::madvise(aligned, length, MADV_HUGEPAGE);  // a hint: without it the pages are small
  return aligned;
}

uint8_t* HeapBytes(std::size_t size, AddedBytes added) {
  const std::size_t bytes = size == 0 ? 1 : size;
  return static_cast<uint8_t*>(added == AddedBytes::zeroed ? std::calloc(bytes, 1) : std::malloc(bytes));
}

}  // namespace

std::size_t BlockStorage::MappedFrom() { return HugePageSize() != 0 ? kHugePageBreakEven : std::size_t{32} << 20; }

// A mapped block starts at its mapping's first byte. A packed DIB's bits then sit 14 bytes
// before their offset in a BMP file, mod 64; no placement that keeps the header 4-byte
// aligned can make the two agree, and of those placements reads from the page cache were
// fastest at the page start. Fresh mappings read 0 whatever was asked.
BlockStorage BlockStorage::Allocate(std::size_t size, AddedBytes added) {
  if (size < MappedFrom()) return BlockStorage(HeapBytes(size, added), size, 0);
  const std::size_t length = MappingLength(size);
  uint8_t* mapped = MapZeroed(length);
  return mapped != nullptr ? BlockStorage(mapped, size, length) : BlockStorage();
}

BlockStorage::~BlockStorage() { Release(); }

BlockStorage::BlockStorage(BlockStorage&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapping_length_(std::exchange(other.mapping_length_, 0)) {}

BlockStorage& BlockStorage::operator=(BlockStorage&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapping_length_ = std::exchange(other.mapping_length_, 0);
  }
  return *this;
}

bool BlockStorage::Resize(std::size_t size, AddedBytes added) {
  const bool mapped = size >= MappedFrom();
  if (mapping_length_ != 0 && mapped) return ResizeMapping(size);
  if (mapping_length_ == 0 && !mapped && added == AddedBytes::unset) {
    void* moved = std::realloc(data_, size == 0 ? 1 : size);
    if (moved == nullptr) return false;
    data_ = static_cast<uint8_t*>(moved);
    size_ = size;
    return true;
  }
  // Between the heap and a mapping, or zeroed within the heap: fresh storage rather than
  // realloc and memset, so that large zeroed blocks cost no memory until they are written.
  BlockStorage moved = Allocate(size, added);
  if (!moved) return false;
  std::memcpy(moved.data_, data_, std::min(size_, size));
  *this = std::move(moved);
  return true;
}

// The kernel moves the pages (or adds zeroed ones) without copying a byte.
bool BlockStorage::ResizeMapping(std::size_t size) {
  const std::size_t length = MappingLength(size);
  if (length != mapping_length_) {
    void* moved = ::mremap(data_, mapping_length_, length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(moved);
    mapping_length_ = length;
  }
  if (size < size_) std::memset(data_ + size, 0, std::min(size_, length) - size);
  size_ = size;
  return true;
}

void BlockStorage::Release() {
  if (data_ == nullptr) return;
  if (mapping_length_ != 0)
    ::munmap(data_, mapping_length_);
  else
    std::free(data_);
  data_ = nullptr;
}

}  // namespace platform
