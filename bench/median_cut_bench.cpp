// MedianCut to 256 colours on the 5-5-5 histogram of a photograph-like image at every square
// side, beside one pass over the histogram's 32768 cells (the limit: a reduction must read
// each cell at least once; the pass writes nothing, so it has no fresh form).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

struct Histogram {
  std::vector<WORD> cells = std::vector<WORD>(32768, 0);
  LONG lPixels = 0;
};

uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// A level of 0..255 pushed by grain of about +-12 and clamped.
int Grain(double level, uint32_t& state) {
  const int noise = static_cast<int>(NextRandom(state) % 25) - 12;
  const int value = static_cast<int>(level) + noise;
  return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// A sky that darkens towards the top, hills of shaded green below a wavy horizon, a red
// roof and a sun, each with grain: smooth gradients and many neighbouring shades, as in a
// photograph, rather than uniform noise.
void PhotoPixel(int x, int y, int side, uint32_t& state, int rgb[3]) {
  const double u = static_cast<double>(x) / side;
  const double v = static_cast<double>(y) / side;  // 0 at the top
  const double horizon = 0.55 + 0.06 * std::sin(u * 9.0) + 0.03 * std::sin(u * 23.0 + 1.0);
  double red, green, blue;
  const double sun = std::hypot(u - 0.75, v - 0.2);
  if (sun < 0.06) {
    red = 255, green = 240, blue = 190;
  } else if (v < horizon) {
    const double glow = std::exp(-sun * 6.0);
    red = 70 + 120 * v + 150 * glow;
    green = 110 + 100 * v + 110 * glow;
    blue = 200 + 40 * v;
  } else if (u > 0.2 && u < 0.4 && v > horizon + 0.05 && v < horizon + 0.2) {
    const double shade = 0.6 + 0.4 * std::sin(v * 180.0);
    red = 170 * shade + 40, green = 50 * shade + 20, blue = 40 * shade + 15;
  } else {
    const double shade = 0.5 + 0.25 * std::sin(u * 40.0 + v * 30.0) + 0.25 * std::sin(u * 7.0 - v * 11.0);
    red = 40 + 90 * shade * (1.2 - v);
    green = 70 + 130 * shade;
    blue = 20 + 50 * shade * v;
  }
  rgb[0] = Grain(red > 255 ? 255 : red, state);
  rgb[1] = Grain(green > 255 ? 255 : green, state);
  rgb[2] = Grain(blue > 255 ? 255 : blue, state);
}

// Each cell saturates at 32767; the count is the sum of the cells, as MedianCut expects.
Histogram MakeHistogram(int side) {
  Histogram h;
  uint32_t state = 2463534242u;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int rgb[3];
      PhotoPixel(x, y, side, state, rgb);
      WORD& cell = h.cells[((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3)];
      if (cell < 32767) ++cell;
    }
  }
  for (WORD cell : h.cells) h.lPixels += cell;
  return h;
}

// Each histogram is counted once per process.
const Histogram& PhotoHistogram(int side) {
  static std::map<int, Histogram> histograms;
  const auto found = histograms.find(side);
  return found != histograms.end() ? found->second : histograms[side] = MakeHistogram(side);
}

void BM_MedianCutTo256Colours(benchmark::State& state) {
  host::HeadlessHost quiet;  // a "Programmfehler" box would need a host; none is expected
  host::Install(&quiet);
  const Histogram& histogram = PhotoHistogram(static_cast<int>(state.range(0)));
  std::vector<RGBQUAD> table(256);
  for (auto _ : state) {
    nRecursion = 0;
    nCTIndex = 0;
    nMaxRecursion = 511;
    hDlg = 0;
    MedianCut(histogram.cells.data(), table.data(), 0, 31, 0, 31, 0, 31, 256, histogram.lPixels);
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["colours"] = nCTIndex;
  state.counters["calls"] = nRecursion;
  int used = 0;
  for (WORD cell : histogram.cells) used += cell != 0;
  state.counters["cells used"] = used;
  host::Install(nullptr);
}

// Every histogram has the same number of cells (32768), so the pass is measured once, on the first.
void BM_OnePassOverTheHistogram(benchmark::State& state) {
  bench::MeasureSumLimit(state, PhotoHistogram(bench::kSquareSides[0]).cells);
}

}  // namespace

BENCHMARK(BM_MedianCutTo256Colours)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePassOverTheHistogram)->ArgName("warm")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
