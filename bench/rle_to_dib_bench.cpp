// RLEtoDIB of BI_RLE8 and BI_RLE4 images (encoded and absolute runs mixed) at every square
// side, beside SDL_LoadBMP decoding the same files from memory, and beside a memcpy of the
// expanded image's size into page-aligned memory, fresh and warm, in 4 KiB and in huge pages
// (the limit: the new block is a fresh mapping in huge pages, so fresh huge is the one that
// applies).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

// Each image is written once per process, whichever benchmark asks first.
const std::string& RleFile(int bitCount, int side) {
  static std::map<std::pair<int, int>, std::string> files;
  auto& path = files[{bitCount, side}];
  if (path.empty()) {
    const std::string name = "rle" + std::to_string(bitCount) + "-" + std::to_string(side) + ".bmp";
    path = bench::MakeRleFile(name, side, side, bitCount);
  }
  return path;
}

int BitCount(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Side(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void BM_RLEtoDIB(benchmark::State& state) {
  host::HeadlessHost quiet;
  host::Install(&quiet);
  const HGLOBAL hRLE = ReadDIB(RleFile(BitCount(state), Side(state)).c_str());
  if (hRLE == 0) state.SkipWithError("ReadDIB refused the image");
  for (auto _ : state) {
    const HGLOBAL hDIB = RLEtoDIB(hRLE);
    if (hDIB == 0) state.SkipWithError("RLEtoDIB refused the image");
    GlobalFree(hDIB);
  }
  GlobalFree(hRLE);
  host::Install(nullptr);
}

void BM_SDL_LoadBMP_FromMemory(benchmark::State& state) {
  const std::vector<uint8_t> file = bench::ReadWholeFile(RleFile(BitCount(state), Side(state)));
  for (auto _ : state) {
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (surface == nullptr) state.SkipWithError(SDL_GetError());
    SDL_FreeSurface(surface);
  }
}

// The expanded bits' size copied into a page-aligned destination, fresh or warm, small or
// huge pages.
void BM_MemcpyOfTheOutput(benchmark::State& state) {
  const size_t size = static_cast<size_t>(Side(state)) * Side(state) * static_cast<size_t>(BitCount(state)) / 8;
  bench::MeasureCopyLimit(state, size, state.range(2) != 0, state.range(3) != 0);
}

void AtBothDepths(benchmark::internal::Benchmark* benchmark) { bench::AtEverySide(benchmark, "bits", {8, 4}); }
void AtBothDepthsOnBothPages(benchmark::internal::Benchmark* benchmark) {
  bench::AtEverySideOnBothPages(benchmark, "bits", {8, 4});
}

}  // namespace

BENCHMARK(BM_RLEtoDIB)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_LoadBMP_FromMemory)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheOutput)->Apply(AtBothDepthsOnBothPages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
