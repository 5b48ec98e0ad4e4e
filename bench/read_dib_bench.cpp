// ReadDIB of square BMP files (512 to 4096 pixels a side, 8 and 24 bits) beside one read() of
// the same file into a page-aligned destination (the limit), and beside SDL_LoadBMP and
// Pillow's decoding of the file's bytes from memory. ReadDIB's blocks are fresh mappings in
// huge pages at every side here (each is freed before the next read), so the limit that
// applies is the fresh one in huge pages; the 4 KiB and warm forms stand beside it. The files
// sit in the page cache. Every result is reported as bytes of the file per second, so that a
// per-byte cost that grows with the image shows across the sides.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

int BitCount(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Side(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

const std::string& ImageFile(int bits, int side) {
  static std::map<std::pair<int, int>, std::string> files;
  auto [place, added] = files.try_emplace({bits, side});
  if (added) {
    const std::string name = "read-" + std::to_string(bits) + "-" + std::to_string(side) + ".bmp";
    place->second = bits == 8 ? bench::MakeIndexed8File(name, side, side) : bench::MakeRgb24File(name, side, side);
  }
  return place->second;
}
const std::string& ImageFile(const benchmark::State& state) { return ImageFile(BitCount(state), Side(state)); }

std::size_t FileSize(const std::string& path) { return static_cast<std::size_t>(std::filesystem::file_size(path)); }

void BM_ReadDIB(benchmark::State& state) {
  const std::string& path = ImageFile(state);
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

void BM_SDL_LoadBMP(benchmark::State& state) {
  const std::string& path = ImageFile(state);
  for (auto _ : state) {
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (surface == nullptr) state.SkipWithError(SDL_GetError());
    SDL_FreeSurface(surface);
  }
  bench::SetBytesPerIteration(state, FileSize(path));
}

// Pillow's Image.open of the bytes in a BytesIO and load(), timed by the script itself: the
// mean of 20 decodes for each iteration.
void BM_PillowDecodeFromMemory(benchmark::State& state) {
  const std::string& path = ImageFile(state);
  const std::string seconds = (std::filesystem::temp_directory_path() / "read_dib_bench_pillow.txt").string();
  const std::string command = "/usr/bin/python3 " + std::string(PILLOW_DECODE_SCRIPT) + " " + path + " 20 >" + seconds;
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("Pillow's decoding failed: is python3-pil installed?");
      return;
    }
    std::ifstream in(seconds);
    double elapsed = 0;
    in >> elapsed;
    state.SetIterationTime(elapsed);
  }
  bench::SetBytesPerIteration(state, FileSize(path));
}

void BM_ReadLimit(benchmark::State& state) {
  bench::MeasureReadLimit(state, ImageFile(state), state.range(2) != 0, state.range(3) != 0);
}

void AtBothDepths(benchmark::internal::Benchmark* benchmark) { bench::AtEverySide(benchmark, "bits", {8, 24}); }
void AtBothDepthsOnBothPages(benchmark::internal::Benchmark* benchmark) {
  bench::AtEverySideOnBothPages(benchmark, "bits", {8, 24});
}

}  // namespace

BENCHMARK(BM_ReadDIB)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SDL_LoadBMP)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PillowDecodeFromMemory)
    ->Apply(AtBothDepths)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_ReadLimit)->Apply(AtBothDepthsOnBothPages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
