#include "bench/physical_limits.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace bench {

namespace {

// mmap gives whole pages, on a page boundary, that the kernel fills on first touch.
uint8_t* MapAnonymous(std::size_t size) {
  void* memory = ::mmap(nullptr, size == 0 ? 1 : size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return static_cast<uint8_t*>(memory);
}

std::size_t FileSize(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

}  // namespace

PageAlignedBytes::PageAlignedBytes(std::size_t size) : data_(MapAnonymous(size)), size_(size) {}

PageAlignedBytes::~PageAlignedBytes() { ::munmap(data_, size_ == 0 ? 1 : size_); }

void PageAlignedBytes::Touch() {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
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

void MeasureCopyLimit(benchmark::State& state, std::size_t size, bool warm) {
  PageAlignedBytes source(size);
  std::memset(source.data(), 0x5A, size);
  PageAlignedBytes kept(warm ? size : 0);
  kept.Touch();
  for (auto _ : state) {
    if (warm) {
      std::memcpy(kept.data(), source.data(), size);
      benchmark::DoNotOptimize(kept.data());
    } else {
      PageAlignedBytes fresh(size);
      std::memcpy(fresh.data(), source.data(), size);
      benchmark::DoNotOptimize(fresh.data());
    }
    benchmark::ClobberMemory();
  }
  SetBytesPerIteration(state, size);
}

void MeasureReadLimit(benchmark::State& state, const std::string& path, bool warm) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the file");
    return;
  }
  const std::size_t size = FileSize(fd);
  PageAlignedBytes kept(warm ? size : 0);
  kept.Touch();
  for (auto _ : state) {
    ssize_t got = 0;
    if (warm) {
      got = ::pread(fd, kept.data(), size, 0);
    } else {
      PageAlignedBytes fresh(size);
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
    uint64_t sum = 0;
    for (const uint16_t word : words) sum += word;
    benchmark::DoNotOptimize(sum);
  }
  SetBytesPerIteration(state, words.size_bytes());
}

void SetBytesPerIteration(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

}  // namespace bench
