// DDBtoDIB of a device bitmap as BI_RLE8 and BI_RLE4 (the picture of mixed encoded and
// absolute runs) at every square side, beside DDBtoDIB of the same bitmap uncompressed at
// the same depth, and beside a memcpy of the uncompressed bits' size into page-aligned
// memory, fresh and warm, in 4 KiB and in huge pages (the limit; the new blocks of 96 KiB and
// more are fresh mappings in huge pages).
// The run-length styles convert the bitmap twice, once for the size and once for the stream.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

// The expanded picture of the decoder's benchmark image, as a device bitmap and its palette.
struct Source {
  HBITMAP hDDB = 0;
  HPALETTE hPal = 0;
};

Source MakeSource(int bitCount, int side) {
  const std::string name = "ddb-rle" + std::to_string(bitCount) + "-" + std::to_string(side) + ".bmp";
  const HGLOBAL hRLE = ReadDIB(bench::MakeRleFile(name, side, side, bitCount).c_str());
  const HGLOBAL hDIB = hRLE != 0 ? RLEtoDIB(hRLE) : 0;
  Source source;
  if (hDIB != 0) {
    source.hPal = CreateDIBPalette(hDIB);
    source.hDDB = DIBtoDDB(hDIB, source.hPal);
  }
  GlobalFree(hDIB);
  GlobalFree(hRLE);
  return source;
}

// Each bitmap is made once per process and kept to its end, for both styles of conversion.
const Source& SourceOf(int bitCount, int side) {
  static std::map<std::pair<int, int>, Source> sources;
  const auto found = sources.find({bitCount, side});
  if (found != sources.end()) return found->second;
  return sources[{bitCount, side}] = MakeSource(bitCount, side);
}

void ConvertLoop(benchmark::State& state, bool compressed) {
  const auto bitCount = static_cast<WORD>(state.range(0));
  host::HeadlessHost quiet;
  host::Install(&quiet);
  const Source& source = SourceOf(bitCount, static_cast<int>(state.range(1)));
  if (source.hDDB == 0) state.SkipWithError("the picture made no device bitmap");
  const WORD nStyle = !compressed ? BI_RGB : bitCount == 8 ? BI_RLE8 : BI_RLE4;
  for (auto _ : state) {
    const HGLOBAL hDIB = DDBtoDIB(source.hDDB, source.hPal, bitCount, nStyle);
    if (hDIB == 0) state.SkipWithError("DDBtoDIB refused the bitmap");
    GlobalFree(hDIB);
  }
  host::Install(nullptr);
}

void BM_DDBtoDIB_RunLength(benchmark::State& state) { ConvertLoop(state, true); }
void BM_DDBtoDIB_Uncompressed(benchmark::State& state) { ConvertLoop(state, false); }

// The uncompressed bits' size copied into a page-aligned destination, fresh or warm, small
// or huge pages.
void BM_MemcpyOfTheUncompressedBits(benchmark::State& state) {
  const auto side = static_cast<size_t>(state.range(1));
  bench::MeasureCopyLimit(state, side * side * static_cast<size_t>(state.range(0)) / 8, state.range(2) != 0,
                          state.range(3) != 0);
}

void AtBothDepths(benchmark::internal::Benchmark* benchmark) { bench::AtEverySide(benchmark, "bits", {8, 4}); }
void AtBothDepthsOnBothPages(benchmark::internal::Benchmark* benchmark) {
  bench::AtEverySideOnBothPages(benchmark, "bits", {8, 4});
}

}  // namespace

BENCHMARK(BM_DDBtoDIB_RunLength)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DDBtoDIB_Uncompressed)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheUncompressedBits)->Apply(AtBothDepthsOnBothPages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
