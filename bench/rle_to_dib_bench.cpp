// RLEtoDIB of 4096 x 4096 BI_RLE8 and BI_RLE4 images (encoded and absolute runs mixed)
// beside SDL_LoadBMP decoding the same files from memory, and beside a memcpy of the
// expanded image's size into page-aligned memory, fresh and warm (the limit).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

constexpr int kSide = 4096;

const std::string& RleFile(int bitCount) {
  static const std::string rle8 = bench::MakeRleFile("rle8-4096.bmp", kSide, kSide, 8);
  static const std::string rle4 = bench::MakeRleFile("rle4-4096.bmp", kSide, kSide, 4);
  return bitCount == 8 ? rle8 : rle4;
}

void BM_RLEtoDIB(benchmark::State& state) {
  const int bitCount = static_cast<int>(state.range(0));
  host::HeadlessHost quiet;
  host::Install(&quiet);
  const HGLOBAL hRLE = ReadDIB(RleFile(bitCount).c_str());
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
  const std::vector<uint8_t> file = bench::ReadWholeFile(RleFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (surface == nullptr) state.SkipWithError(SDL_GetError());
    SDL_FreeSurface(surface);
  }
}

// The bits' size copied into a page-aligned destination, fresh (range 1 = 0) or warm.
void BM_MemcpyOfTheOutput(benchmark::State& state) {
  const size_t size = static_cast<size_t>(kSide) * kSide * static_cast<size_t>(state.range(0)) / 8;
  bench::MeasureCopyLimit(state, size, state.range(1) != 0);
}

}  // namespace

BENCHMARK(BM_RLEtoDIB)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_LoadBMP_FromMemory)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheOutput)
    ->ArgNames({"bits", "warm"})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
