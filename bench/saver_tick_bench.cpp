// One moving tick of the saver: the image drawn at its new place, the two strips of its old
// place blanked, and the damaged area handed to the host, beside a memcpy of the image's
// pixels in screen form into warm page-aligned memory (the limit: the screen's pixels stay
// from tick to tick, so no fresh form applies). The images are
// the two of the saver's CPU figures (100 x 80 and 640 x 480, on a 1920 x 1080 screen) and
// every square side, each on the smallest common screen that holds it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/physical_limits.h"
#include "host/headless/headless_host.h"
#include "platform/module_image.h"
#include "platform/screen.h"
#include "platform/windows_directory.h"
#include "saver/motion.h"
#include "shell/module_image.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"
#include "tests/support/saver_image.h"

namespace {

struct ScreenSize {
  int width, height;
};

// Full HD, 4K and 8K: the first whose height holds the image's.
ScreenSize ScreenFor(int height) {
  for (const ScreenSize screen : {ScreenSize{1920, 1080}, ScreenSize{3840, 2160}})
    if (height <= screen.height) return screen;
  return {7680, 4320};
}

// A saver window on a fresh screen, showing a solid 8-bit image of the given size.
class SaverOnScreen {
 public:
  SaverOnScreen(int width, int height)
      : directory_(std::filesystem::temp_directory_path() / ("quarle-bench-" + std::to_string(::getpid()))) {
    host::Install(&host_);
    std::filesystem::create_directories(directory_);
    platform::SetWindowsDirectory(directory_);
    const ScreenSize screen = ScreenFor(height);
    platform::CreateScreen(screen.width, screen.height);
    const auto image = directory_ / "image.bmp";
    std::ofstream(image, std::ios::binary) << testing_support::SolidImageBmp(width, height);

    hMainInstance = platform::LoadModuleImage(QuarleModuleImage());
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
    WritePrivateProfileString(szAppName, "FileName", image.string().c_str(), "control.ini");
    AppInit(hMainInstance, 0, 1, const_cast<LPSTR>("/s"));
    platform::PresentScreen();
  }

  // Undoes the set-up so that the next saver in this process can start afresh. The window goes
  // before its class, which cannot be unregistered while a window uses it, and the queue is
  // drained so that no old message reaches the next run.
  ~SaverOnScreen() {
    DestroyWindow(hMainWindow);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    UnregisterClass("WindowsScreenSaverClass", hMainInstance);
    platform::SetWindowsDirectory({});
    host::Install(nullptr);
    std::filesystem::remove_all(directory_);
  }

  void Tick() {
    MoveImage(hMainWindow);
    platform::PresentScreen();
  }

 private:
  host::HeadlessHost host_;
  std::filesystem::path directory_;
};

void SetNanosecondsPerPixel(benchmark::State& state) {
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0) * static_cast<double>(state.range(1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MovingTick(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  SaverOnScreen saver(width, height);
  for (auto _ : state) {
    saver.Tick();
  }
  bench::SetBytesPerIteration(state, static_cast<std::size_t>(width) * height * 4);
  SetNanosecondsPerPixel(state);
}

// The screen's pixels stay from tick to tick: the limit is a copy of them into warm memory.
void BM_MemcpyImagePixels(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
  bench::MeasureCopyLimit(state, bytes, true);
  SetNanosecondsPerPixel(state);
}

// The two images of the saver's CPU figures, then every square side.
void AtEveryImage(benchmark::internal::Benchmark* benchmark, bool warm) {
  std::vector<std::pair<int, int>> images{{100, 80}, {640, 480}};
  for (const int side : bench::kSquareSides) images.emplace_back(side, side);
  if (warm) {
    benchmark->ArgNames({"width", "height", "warm"});
    for (const auto& [width, height] : images) benchmark->Args({width, height, 1});
  } else {
    benchmark->ArgNames({"width", "height"});
    for (const auto& [width, height] : images) benchmark->Args({width, height});
  }
}
void AtEveryImage(benchmark::internal::Benchmark* benchmark) { AtEveryImage(benchmark, false); }
void AtEveryImageWarm(benchmark::internal::Benchmark* benchmark) { AtEveryImage(benchmark, true); }

BENCHMARK(BM_MovingTick)->Apply(AtEveryImage)->MeasureProcessCPUTime();
BENCHMARK(BM_MemcpyImagePixels)->Apply(AtEveryImageWarm)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
