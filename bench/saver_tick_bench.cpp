// One moving tick of the saver on a 1920 x 1080 screen: the image drawn at its new place,
// the two strips of its old place blanked, and the damaged area handed to the host, beside
// a memcpy of the image's pixels in screen form as the limit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A saver window on a fresh screen, showing a solid 8-bit image of the given size.
class SaverOnScreen {
 public:
  // The order matters: the host, the scratch directory and the screen are in place before the
  // module is loaded, and the image path is in the profile before AppInit starts the saver.
  SaverOnScreen(int width, int height)
      : directory_(std::filesystem::temp_directory_path() / ("quarle-bench-" + std::to_string(::getpid()))) {
    host::Install(&host_);
    std::filesystem::create_directories(directory_);
    platform::SetWindowsDirectory(directory_);
    platform::CreateScreen(kScreenWidth, kScreenHeight);
    const auto image = directory_ / "image.bmp";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // saver starts.
    std::ofstream(image, std::ios::binary) << testing_support::SolidImageBmp(width, height);

    hMainInstance = platform::LoadModuleImage(QuarleModuleImage());
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
    // The section is the name just loaded into `szAppName`; control.ini has no path, so it belongs
    // to the Windows directory set above.
    WritePrivateProfileString(szAppName, "FileName", image.string().c_str(), "control.ini");
    AppInit(hMainInstance, 0, 1, const_cast<LPSTR>("/s"));
    // Hands over what start-up drew, so that the first measured tick does not carry it.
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

void BM_MovingTick(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  SaverOnScreen saver(width, height);
  for (auto _ : state) {
    saver.Tick();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{width} * height * 4);
  // The rate is pixels per second and the inversion makes it seconds per pixel: 8,000,000 pixels
  // in 0.004 s give 5e-10, or half a nanosecond.
  state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * width * height,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MemcpyImagePixels(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
  std::vector<char> source(bytes, 1);
  // Both buffers are filled before timing, so the loop does not pay for first touching their
  // pages.
  std::vector<char> destination(bytes);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), bytes);
    benchmark::DoNotOptimize(destination.data());
    // Makes the compiler treat the copied bytes as read, so that no copy is dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0) * state.range(1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MovingTick)->Args({100, 80})->Args({640, 480})->MeasureProcessCPUTime();
BENCHMARK(BM_MemcpyImagePixels)->Args({100, 80})->Args({640, 480})->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
