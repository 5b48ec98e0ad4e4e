// ReadDIB of a 4096 x 4096 24-bit BMP beside one read() of the same file into fresh memory
// (the limit) and beside SDL_LoadBMP of the same file. The file sits in the page cache.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/bench_images.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

const std::string& ImageFile() {
  static const std::string path = bench::MakeRgb24File("rgb24-4096.bmp", 4096, 4096);
  return path;
}

void BM_ReadDIB(benchmark::State& state) {
  host::HeadlessHost quiet;
  host::Install(&quiet);
  ImageFile();
  for (auto _ : state) {
    const HGLOBAL hDIB = ReadDIB(ImageFile().c_str());
    if (hDIB == 0) state.SkipWithError("ReadDIB refused the image");
    GlobalFree(hDIB);
  }
  host::Install(nullptr);
}

void BM_ReadIntoFreshMemory(benchmark::State& state) {
  ImageFile();
  for (auto _ : state) {
    const int fd = ::open(ImageFile().c_str(), O_RDONLY);
    struct stat info;
    ::fstat(fd, &info);
    void* memory = std::malloc(static_cast<size_t>(info.st_size));
    benchmark::DoNotOptimize(::read(fd, memory, static_cast<size_t>(info.st_size)));
    std::free(memory);
    ::close(fd);
  }
}

void BM_SDL_LoadBMP(benchmark::State& state) {
  ImageFile();
  for (auto _ : state) {
    SDL_Surface* surface = SDL_LoadBMP(ImageFile().c_str());
    if (surface == nullptr) state.SkipWithError(SDL_GetError());
    SDL_FreeSurface(surface);
  }
}

}  // namespace

BENCHMARK(BM_ReadDIB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoFreshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_LoadBMP)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
