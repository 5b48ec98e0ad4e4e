// The physical limits that the benchmarks stand beside: copying bytes in memory and reading a
// file, always into page-aligned destinations, either fresh (pages the kernel has yet to hand
// out, as a new allocation gets them) or warm (pages touched before the clock starts).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace bench {

// Anonymous memory that starts on a page boundary, untouched until written.
class PageAlignedBytes {
 public:
  explicit PageAlignedBytes(std::size_t size);
  ~PageAlignedBytes();
  PageAlignedBytes(const PageAlignedBytes&) = delete;
  PageAlignedBytes& operator=(const PageAlignedBytes&) = delete;

  uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  void Touch();  // writes every page, so that later writes find them present

 private:
  uint8_t* data_;
  std::size_t size_;
};

// The sides of the square images that size-dependent benchmarks run at, so that a cost that
// grows faster than the work shows.
inline constexpr int kSquareSides[] = {512, 1024, 2048, 4096};

// Adds the arguments (side) for every square side.
void AtEverySide(benchmark::internal::Benchmark* benchmark);
// Adds the arguments (side, warm) for every square side, fresh (0) and warm (1) pages.
void AtEverySideFreshAndWarm(benchmark::internal::Benchmark* benchmark);
// The same, after a first argument `name` that takes each of `values` (a depth, say).
void AtEverySide(benchmark::internal::Benchmark* benchmark, const char* name, std::initializer_list<int64_t> values);
void AtEverySideFreshAndWarm(benchmark::internal::Benchmark* benchmark, const char* name,
                             std::initializer_list<int64_t> values);
// Adds the argument (warm) alone, fresh (0) and warm (1), for limits of a fixed size.
void FreshAndWarm(benchmark::internal::Benchmark* benchmark);

// One memcpy of `size` bytes per iteration from warm memory into a page-aligned destination,
// fresh or warm.
void MeasureCopyLimit(benchmark::State& state, std::size_t size, bool warm);

// One read() of the whole file per iteration into a page-aligned destination, fresh or warm.
// The file should sit in the page cache (read it once before).
void MeasureReadLimit(benchmark::State& state, const std::string& path, bool warm);

// One pass that sums `words` per iteration: the least that a computation which must look at
// each of them can cost. It writes nothing, so it has no fresh form.
void MeasureSumLimit(benchmark::State& state, std::span<const uint16_t> words);

// Reports the bytes that one iteration moves, as a rate.
void SetBytesPerIteration(benchmark::State& state, std::size_t bytes);

}  // namespace bench
