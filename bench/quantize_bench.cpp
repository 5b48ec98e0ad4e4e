// Colour reduction to 256 colours on photographs, beside the median cuts that image tools
// ship: MedianCut on the histogram of a 2048 x 2048 photograph mosaic, the whole
// `dibtool quantize` process, Pillow's quantize call alone (its median cut), the whole
// pngquant process (libimagequant) and Leptonica's pixMedianCutQuant, each on the same images
// with the mean squared error of its result.
// Each stands beside a limit: MedianCut beside one pass over the histogram's cells, the
// others beside one read() of the photograph's file into page-aligned memory, fresh and warm
// (the least that any of them must do before it reduces a pixel).
//
// The photographs come from bench/prepare_photos.sh into $QUARLE_PHOTOS (default
// build-bench/photos); without them the benchmarks say so and skip.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/leptonica_median_cut.h"
#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "host/headless/headless_host.h"

namespace {

namespace fs = std::filesystem;

const char* const kPhotos[] = {"astronaut", "coffee", "chelsea", "motorcycle_left", "mosaic-2048"};
constexpr int kMosaic = 4;
constexpr int kColors = 256;

fs::path PhotoDir() {
  const char* dir = std::getenv("QUARLE_PHOTOS");
  return dir != nullptr ? fs::path(dir) : fs::path("build-bench/photos");
}
fs::path PhotoFile(int index) { return PhotoDir() / (std::string(kPhotos[index]) + ".bmp"); }
fs::path Scratch(const std::string& name) { return fs::temp_directory_path() / ("quantize_bench_" + name); }

// An image as red, green, blue bytes, top row first.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

// A bottom-up BI_RGB BMP file of 24 bits, or of 8 bits with a colour table.
RgbImage ReadBmp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RgbImage image;
  if (b.size() < 54) return image;
  const uint32_t offset = Le32(b, 10), header = Le32(b, 14);
  image.width = static_cast<int>(Le32(b, 18));
  image.height = static_cast<int>(Le32(b, 22));
  const int bits = b[28] | (b[29] << 8);
  const uint32_t used = Le32(b, 46);
  const std::size_t stride = (static_cast<std::size_t>(image.width) * bits + 31) / 32 * 4;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = b.data() + offset + static_cast<std::size_t>(image.height - 1 - y) * stride;
    uint8_t* out = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
    for (int x = 0; x < image.width; ++x, out += 3) {
      const uint8_t* bgr = bits == 24 ? row + 3 * x : b.data() + 14 + header + 4 * std::size_t{row[x]};
      if (bits == 8 && row[x] >= (used == 0 ? 256u : used)) bgr = b.data() + 14 + header;
      out[0] = bgr[2], out[1] = bgr[1], out[2] = bgr[0];
    }
  }
  return image;
}

const RgbImage& Photo(int index) {
  static std::array<RgbImage, std::size(kPhotos)> photos;
  if (photos[index].rgb.empty()) photos[index] = ReadBmp(PhotoFile(index));
  return photos[index];
}

bool HavePhoto(benchmark::State& state, int index) {
  if (!Photo(index).rgb.empty()) return true;
  state.SkipWithError(("no " + PhotoFile(index).string() + ": run bench/prepare_photos.sh").c_str());
  return false;
}

// The mean squared error per channel of `result` against the photograph, as counters.
void ReportError(benchmark::State& state, const RgbImage& photo, const RgbImage& result) {
  if (result.rgb.size() != photo.rgb.size()) {
    state.SkipWithError("the result has another size");
    return;
  }
  double sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < photo.rgb.size(); ++i) {
    const double d = double(photo.rgb[i]) - double(result.rgb[i]);
    sum[i % 3] += d * d;
  }
  const double pixels = double(photo.width) * photo.height;
  state.counters["mse_red"] = sum[0] / pixels;
  state.counters["mse_green"] = sum[1] / pixels;
  state.counters["mse_blue"] = sum[2] / pixels;
  state.counters["mse"] = (sum[0] + sum[1] + sum[2]) / (3 * pixels);
  state.SetLabel(kPhotos[state.range(0)]);
}

int Run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The mosaic's 5-5-5 histogram, each cell saturating at 32767.
const std::vector<WORD>& MosaicHistogram() {
  static const std::vector<WORD> cells = [] {
    std::vector<WORD> counted(32768, 0);
    const RgbImage& photo = Photo(kMosaic);
    for (std::size_t i = 0; i < photo.rgb.size(); i += 3) {
      WORD& cell = counted[((photo.rgb[i] >> 3) << 10) | ((photo.rgb[i + 1] >> 3) << 5) | (photo.rgb[i + 2] >> 3)];
      if (cell < 32767) ++cell;
    }
    return counted;
  }();
  return cells;
}

// The library's MedianCut to 256 colours on the mosaic's histogram.
void BM_MedianCut(benchmark::State& state) {
  if (!HavePhoto(state, kMosaic)) return;
  const std::vector<WORD>& cells = MosaicHistogram();
  LONG lPixels = 0;
  for (WORD cell : cells) lPixels += cell;
  std::vector<RGBQUAD> table(kColors);
  host::HeadlessHost host;
  host::Install(&host);
  for (auto _ : state) {
    nRecursion = 0;
    nCTIndex = 0;
    nMaxRecursion = 511;
    MedianCut(cells.data(), table.data(), 0, 31, 0, 31, 0, 31, kColors, lPixels);
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["colours"] = nCTIndex;
  host::Install(nullptr);
}
BENCHMARK(BM_MedianCut)->ArgName("photo")->Arg(kMosaic)->Unit(benchmark::kMillisecond);

// Its limit: one pass over the same cells, which writes nothing (so warm only).
void BM_OnePassOverTheHistogram(benchmark::State& state) {
  if (!HavePhoto(state, kMosaic)) return;
  bench::MeasureSumLimit(state, MosaicHistogram());
}
BENCHMARK(BM_OnePassOverTheHistogram)->ArgNames({"photo", "warm"})->Args({kMosaic, 1})->Unit(benchmark::kMillisecond);

// The whole process: dibtool started, reading the BMP file, reducing, writing the result.
void BM_DibtoolQuantize(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  if (!HavePhoto(state, index)) return;
  const fs::path out = Scratch("dibtool.bmp");
  const std::string command =
      std::string(DIBTOOL_PATH) + " quantize " + PhotoFile(index).string() + " " + out.string() + " >/dev/null";
  for (auto _ : state)
    if (Run(command) != 0) state.SkipWithError("dibtool quantize failed");
  ReportError(state, Photo(index), ReadBmp(out));
}
BENCHMARK(BM_DibtoolQuantize)
    ->ArgName("photo")
    ->DenseRange(0, kMosaic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Pillow's Image.quantize(method=MEDIANCUT), the call alone, timed by the script itself.
void BM_PillowQuantize(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  if (!HavePhoto(state, index)) return;
  const fs::path out = Scratch("pillow.bmp"), seconds = Scratch("pillow.txt");
  const std::string command = "/usr/bin/python3 " + std::string(PILLOW_SCRIPT) + " " + PhotoFile(index).string() + " " +
                              out.string() + " " + std::to_string(kColors) + " >" + seconds.string();
  for (auto _ : state) {
    if (Run(command) != 0) {
      state.SkipWithError("Pillow's quantize failed: is python3-pil installed?");
      return;
    }
    std::ifstream in(seconds);
    double elapsed = 0;
    in >> elapsed;
    state.SetIterationTime(elapsed);
  }
  ReportError(state, Photo(index), ReadBmp(out));
}
BENCHMARK(BM_PillowQuantize)
    ->ArgName("photo")
    ->DenseRange(0, kMosaic)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// libimagequant through its own program, as its users run it: pngquant reading the PNG form
// of the photograph (prepare_photos.sh makes it), reducing without dithering, as dibtool's
// default does, and writing a PNG file; the whole process. Its result is measured as a BMP
// that Pillow converts after the clock.
void BM_PngquantProcess(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  if (!HavePhoto(state, index)) return;
  fs::path png = PhotoFile(index);
  png.replace_extension(".png");
  const fs::path out = Scratch("pngquant.png"), bmp = Scratch("pngquant.bmp");
  const std::string command = "pngquant --nofs --force --output " + out.string() + " " + std::to_string(kColors) + " " +
                              png.string() + " 2>/dev/null";
  for (auto _ : state)
    if (Run(command) != 0) {
      state.SkipWithError("pngquant failed: is it installed, and is there a .png beside the photograph?");
      return;
    }
  if (Run("/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).convert(\"RGB\")"
          ".save(sys.argv[2], \"BMP\")' " +
          out.string() + " " + bmp.string()) != 0) {
    state.SkipWithError("its result could not be converted");
    return;
  }
  ReportError(state, Photo(index), ReadBmp(bmp));
}
BENCHMARK(BM_PngquantProcess)
    ->ArgName("photo")
    ->DenseRange(0, kMosaic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Leptonica's pixMedianCutQuant without dithering, on the image in memory.
void BM_LeptonicaMedianCut(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  if (!HavePhoto(state, index)) return;
  const RgbImage& photo = Photo(index);
  bench::LeptonicaMedianCut median_cut(photo.rgb, photo.width, photo.height);
  for (auto _ : state) median_cut.run();
  ReportError(state, photo, RgbImage{photo.width, photo.height, median_cut.result()});
}
BENCHMARK(BM_LeptonicaMedianCut)
    ->ArgName("photo")
    ->DenseRange(0, kMosaic)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The limit of the three above: the photograph's file read into page-aligned memory (it sits
// in the page cache, as Photo() read it), fresh or warm.
void BM_ReadOfThePhoto(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  if (!HavePhoto(state, index)) return;
  bench::MeasureReadLimit(state, PhotoFile(index).string(), state.range(1) != 0);
}
BENCHMARK(BM_ReadOfThePhoto)
    ->ArgNames({"photo", "warm"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kMosaic, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
