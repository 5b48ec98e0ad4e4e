// ReadDIB of square 24-bit BMP files (512 to 4096 pixels a side) beside one read() of the same
// file into a page-aligned destination, fresh and warm (the limit), and beside SDL_LoadBMP.
// The files sit in the page cache. Every result is reported as bytes of the file per second,
// so that a per-byte cost that grows with the image shows across the sides.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

const std::string& ImageFile(int side) {
  static std::map<int, std::string> files;
  auto [place, added] = files.try_emplace(side);
  if (added) place->second = bench::MakeRgb24File("rgb24-" + std::to_string(side) + ".bmp", side, side);
  return place->second;
}

std::size_t FileSize(const std::string& path) { return static_cast<std::size_t>(std::filesystem::file_size(path)); }

void BM_ReadDIB(benchmark::State& state) {
  const std::string& path = ImageFile(static_cast<int>(state.range(0)));
  host::HeadlessHost quiet;
  host::Install(&quiet);
  for (auto _ : state) {
    const HGLOBAL hDIB = ReadDIB(path.c_str());
    if (hDIB == 0) state.SkipWithError("ReadDIB refused the image");
    GlobalFree(hDIB);
  }
  host::Install(nullptr);
  bench::SetBytesPerIteration(state, FileSize(path));
}

void BM_ReadLimit(benchmark::State& state) {
  bench::MeasureReadLimit(state, ImageFile(static_cast<int>(state.range(0))), state.range(1) != 0);
}

void BM_SDL_LoadBMP(benchmark::State& state) {
  const std::string& path = ImageFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (surface == nullptr) state.SkipWithError(SDL_GetError());
    SDL_FreeSurface(surface);
  }
  bench::SetBytesPerIteration(state, FileSize(path));
}

}  // namespace

BENCHMARK(BM_ReadDIB)->Apply(bench::AtEverySide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLimit)->Apply(bench::AtEverySideFreshAndWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_LoadBMP)->Apply(bench::AtEverySide)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
