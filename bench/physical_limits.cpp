/*
 * Times bare copies, writes, file reads and sums as floors for real work, and registers the
 * argument grids that benchmarks run over. Copy, write and read share one shape: the warm case
 * reuses a block mapped and touched before the loop, while the fresh case maps, fills and unmaps a
 * block inside each iteration, so the kernel's page work is on the clock. The grids fix only the
 * order of the arguments; a benchmark reads them back by position through state.range and passes
 * them on.
 */
#include "bench/physical_limits.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace bench {

namespace {

// 2 MiB; it must stay a power of two, because HugePageStart uses kHugePage - 1 as a bit mask.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// mmap gives whole pages, on a page boundary, that the kernel fills on first touch.
uint8_t* MapAnonymous(std::size_t length) {
  void* memory = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, not as null, so a null check would miss it.
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return static_cast<uint8_t*>(memory);
}

// Rounds up to the next multiple of 2 MiB: 0x7f0000301000 becomes 0x7f0000400000, and an aligned
// address stays put. The start can move by almost a whole huge page, so the mapping needs that
// much to spare.
uint8_t* HugePageStart(uint8_t* mapping) {
  return reinterpret_cast<uint8_t*>((reinterpret_cast<std::uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1));
}

std::size_t FileSize(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

}  // namespace

// Huge pages: whole ones from a huge-page boundary, as many as the size needs.
PageAlignedBytes::PageAlignedBytes(std::size_t size, bool huge)
    : size_(size),
      mapping_length_(huge ? (size + kHugePage - 1) / kHugePage * kHugePage + kHugePage
                           : std::max<std::size_t>(size, 1)) {
  // The huge length has one huge page to spare for the alignment: 3 MiB rounds up to 4 MiB and
  // maps 6 MiB. Without huge pages a size of 0 still maps one byte, since mmap refuses a length of
  // zero.
  mapping_ = MapAnonymous(mapping_length_);
  data_ = huge ? HugePageStart(mapping_) : mapping_;
  // Only advice: the result is ignored, and if the kernel declines, the block works on in small
  // pages.
  if (huge) ::madvise(data_, mapping_length_ - kHugePage, MADV_HUGEPAGE);
}

// Unmaps from mapping_, since data_ may lie further in.
PageAlignedBytes::~PageAlignedBytes() { ::munmap(mapping_, mapping_length_); }

void PageAlignedBytes::Touch() {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // One byte is enough to make the kernel supply a page. A block of size 0 is left alone.
  for (std::size_t offset = 0; offset < size_; offset += page) data_[offset] = 1;
}

void AtEverySide(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("side");
  for (const int side : kSquareSides) benchmark->Arg(side);
}

void AtEverySideFreshAndWarm(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"side", "warm"});
  for (const int side : kSquareSides) benchmark->Args({side, 0})->Args({side, 1});
}

void AtEverySide(benchmark::internal::Benchmark* benchmark, const char* name, std::initializer_list<int64_t> values) {
  benchmark->ArgNames({name, "side"});
  // The value varies slowest and takes position 0, so the side is state.range(1) here.
  for (const int64_t value : values)
    for (const int side : kSquareSides) benchmark->Args({value, side});
}

void AtEverySideFreshAndWarm(benchmark::internal::Benchmark* benchmark, const char* name,
                             std::initializer_list<int64_t> values) {
  benchmark->ArgNames({name, "side", "warm"});
  for (const int64_t value : values)
    for (const int side : kSquareSides) benchmark->Args({value, side, 0})->Args({value, side, 1});
}

void FreshAndWarm(benchmark::internal::Benchmark* benchmark) { benchmark->ArgName("warm")->Arg(0)->Arg(1); }

void AtEverySideOnBothPages(benchmark::internal::Benchmark* benchmark, const char* name,
                            std::initializer_list<int64_t> values) {
  benchmark->ArgNames({name, "side", "warm", "huge"});
  // Two values give 2 * 4 * 2 * 2 = 32 runs.
  for (const int64_t value : values)
    for (const int side : kSquareSides)
      for (const int64_t warm : {0, 1})
        for (const int64_t huge : {0, 1}) benchmark->Args({value, side, warm, huge});
}

void AtEverySideWarm(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"side", "warm"});
  for (const int side : kSquareSides) benchmark->Args({side, 1});
}

void MeasureCopyLimit(benchmark::State& state, std::size_t size, bool warm, bool huge) {
  PageAlignedBytes source(size);
  // Filling the source gives it real pages before the clock starts, so the loop pays no faults for
  // reading it.
  std::memset(source.data(), 0x5A, size);
  // The fresh case never uses this block, so it gets size 0.
  PageAlignedBytes kept(warm ? size : 0, huge);
  kept.Touch();
  for (auto _ : state) {
    if (warm) {
      std::memcpy(kept.data(), source.data(), size);
      // Lets the pointer escape, so that ClobberMemory counts the copied bytes as seen and the
      // compiler keeps the memcpy.
      benchmark::DoNotOptimize(kept.data());
    } else {
      PageAlignedBytes fresh(size, huge);
      std::memcpy(fresh.data(), source.data(), size);
      benchmark::DoNotOptimize(fresh.data());
    }
    benchmark::ClobberMemory();
  }
  SetBytesPerIteration(state, size);
}

void MeasureWriteLimit(benchmark::State& state, std::size_t size, bool warm, bool huge) {
  PageAlignedBytes kept(warm ? size : 0, huge);
  kept.Touch();
  for (auto _ : state) {
    if (warm) {
      std::memset(kept.data(), 0x5A, size);
      benchmark::DoNotOptimize(kept.data());
    } else {
      PageAlignedBytes fresh(size, huge);
      std::memset(fresh.data(), 0x5A, size);
      benchmark::DoNotOptimize(fresh.data());
    }
    benchmark::ClobberMemory();
  }
  SetBytesPerIteration(state, size);
}

void MeasureReadLimit(benchmark::State& state, const std::string& path, bool warm, bool huge) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the file");
    return;
  }
  const std::size_t size = FileSize(fd);
  PageAlignedBytes kept(warm ? size : 0, huge);
  kept.Touch();
  for (auto _ : state) {
    ssize_t got = 0;
    if (warm) {
      // pread names its offset, so each iteration starts at the file's beginning without a seek.
      got = ::pread(fd, kept.data(), size, 0);
    } else {
      PageAlignedBytes fresh(size, huge);
      got = ::pread(fd, fresh.data(), size, 0);
    }
    if (got != static_cast<ssize_t>(size)) state.SkipWithError("short read");
    benchmark::ClobberMemory();
  }
  ::close(fd);
  SetBytesPerIteration(state, size);
}

void MeasureSumLimit(benchmark::State& state, std::span<const uint16_t> words) {
  for (auto _ : state) {
    // 64 bits hold the sum of 2^48 words of 65535.
    uint64_t sum = 0;
    for (const uint16_t word : words) sum += word;
    benchmark::DoNotOptimize(sum);
  }
  SetBytesPerIteration(state, words.size_bytes());
}

void SetBytesPerIteration(benchmark::State& state, std::size_t bytes) {
  // Call it after the loop, when iterations() holds the final count: 10 iterations of 4096 bytes
  // report 40960.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

}  // namespace bench
