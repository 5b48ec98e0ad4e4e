// DDBtoDIB of a 4096 x 4096 device bitmap as BI_RLE8 and BI_RLE4 (the picture of mixed
// encoded and absolute runs) beside DDBtoDIB of the same bitmap uncompressed at the same
// depth, and beside a memcpy of the uncompressed bits' size into page-aligned memory, fresh
// and warm (the limit).
// The run-length styles convert the bitmap twice, once for the size and once for the stream.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/bench_images.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

constexpr int kSide = 4096;

// The expanded picture of the decoder's benchmark image, as a device bitmap and its palette.
struct Source {
  HBITMAP hDDB = 0;
  HPALETTE hPal = 0;
};

Source MakeSource(int bitCount) {
  const std::string name = "ddb-rle" + std::to_string(bitCount) + "-4096.bmp";
  const HGLOBAL hRLE = ReadDIB(bench::MakeRleFile(name, kSide, kSide, bitCount).c_str());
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

void ConvertLoop(benchmark::State& state, bool compressed) {
  const auto bitCount = static_cast<WORD>(state.range(0));
  host::HeadlessHost quiet;
  host::Install(&quiet);
  const Source source = MakeSource(bitCount);
  if (source.hDDB == 0) state.SkipWithError("the picture made no device bitmap");
  const WORD nStyle = !compressed ? BI_RGB : bitCount == 8 ? BI_RLE8 : BI_RLE4;
  for (auto _ : state) {
    const HGLOBAL hDIB = DDBtoDIB(source.hDDB, source.hPal, bitCount, nStyle);
    if (hDIB == 0) state.SkipWithError("DDBtoDIB refused the bitmap");
    GlobalFree(hDIB);
  }
  DeleteObject(source.hDDB);
  DeleteObject(source.hPal);
  host::Install(nullptr);
}

void BM_DDBtoDIB_RunLength(benchmark::State& state) { ConvertLoop(state, true); }
void BM_DDBtoDIB_Uncompressed(benchmark::State& state) { ConvertLoop(state, false); }

// The bits' size copied into a page-aligned destination, fresh (range 1 = 0) or warm.
void BM_MemcpyOfTheUncompressedBits(benchmark::State& state) {
  const size_t size = static_cast<size_t>(kSide) * kSide * static_cast<size_t>(state.range(0)) / 8;
  bench::MeasureCopyLimit(state, size, state.range(1) != 0);
}

}  // namespace

BENCHMARK(BM_DDBtoDIB_RunLength)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DDBtoDIB_Uncompressed)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheUncompressedBits)
    ->ArgNames({"bits", "warm"})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
