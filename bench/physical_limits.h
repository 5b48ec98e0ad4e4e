// The physical limits that the benchmarks stand beside: copying bytes in memory, writing them
// and reading a file, always into page-aligned destinations, either fresh (pages the kernel
// has yet to hand out, as a new allocation gets them) or warm (pages touched before the clock
// starts), in 4 KiB pages or in transparent huge pages (as the platform's large global blocks
// get them).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace bench {

// Anonymous memory that starts on a page boundary, untouched until written; with `huge`, on
// a huge-page boundary and asking for huge pages, as the global blocks of the platform do.
class PageAlignedBytes {
 public:
  explicit PageAlignedBytes(std::size_t size, bool huge = false);
  ~PageAlignedBytes();
  PageAlignedBytes(const PageAlignedBytes&) = delete;
  PageAlignedBytes& operator=(const PageAlignedBytes&) = delete;

  uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  void Touch();  // writes every page, so that later writes find them present

 private:
  uint8_t* data_;
  std::size_t size_;
  uint8_t* mapping_;
  std::size_t mapping_length_;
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
// Adds (name, side, warm, huge) for every value, side, fresh and warm, 4 KiB and huge pages:
// the limits of work whose blocks are the platform's, which takes huge pages for them.
void AtEverySideOnBothPages(benchmark::internal::Benchmark* benchmark, const char* name,
                            std::initializer_list<int64_t> values);
// Adds (side, warm) for every side, warm only: the limits of work on memory that stays.
void AtEverySideWarm(benchmark::internal::Benchmark* benchmark);

// One memcpy of `size` bytes per iteration from warm memory into a page-aligned destination,
// fresh or warm, in 4 KiB or huge pages.
void MeasureCopyLimit(benchmark::State& state, std::size_t size, bool warm, bool huge = false);

// One memset of `size` bytes per iteration: the least that work which writes every byte and
// reads nothing it has not computed can cost (drawing reads far fewer bytes than it writes).
void MeasureWriteLimit(benchmark::State& state, std::size_t size, bool warm, bool huge = false);

// One read() of the whole file per iteration into a page-aligned destination, fresh or warm.
// The file should sit in the page cache (read it once before).
void MeasureReadLimit(benchmark::State& state, const std::string& path, bool warm, bool huge = false);

// One pass that sums `words` per iteration: the least that a computation which must look at
// each of them can cost. It writes nothing, so it has no fresh form.
void MeasureSumLimit(benchmark::State& state, std::span<const uint16_t> words);

// Reports the bytes that one iteration moves, as a rate.
void SetBytesPerIteration(benchmark::State& state, std::size_t bytes);

}  // namespace bench
