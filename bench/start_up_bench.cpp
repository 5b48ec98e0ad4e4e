// How long `quarle /s` takes from its launch until its first frame shows on the X server,
// beside the least that any program pays for it: mapping an empty SDL window and seeing its
// first picture there, in the same run on the same server (an Xvfb of the benchmark's own,
// without a window manager). Both are read back from the server, polled alike.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/xvfb_server.h"
#include "tests/support/saver_image.h"

namespace {

using screen_test::Clock;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kEmptyWindowColour = 0x00336699;
constexpr auto kDeadline = std::chrono::seconds(20);

struct Bench {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quarle-start-up-" + std::to_string(getpid()));
  std::unique_ptr<screen_test::XvfbServer> server;
  std::unique_ptr<screen_test::XClient> client;

  Bench() {
    std::filesystem::create_directories(folder / "windows");
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    std::ofstream(folder / "windows" / "image.bmp", std::ios::binary)
        << testing_support::SolidImageBmp(screen_test::kImageWidth, screen_test::kImageHeight);
    std::ofstream(folder / "windows" / "control.ini", std::ios::binary)
        << "[ScreenSaver.Quarle]\r\nFileName=" << (folder / "windows" / "image.bmp").string() << "\r\nSound=0\r\n";
    server = std::make_unique<screen_test::XvfbServer>(kWidth, kHeight, folder / "xvfb.log");
    client = std::make_unique<screen_test::XClient>(server->display());
  }
  ~Bench() {
    client.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The limit: an empty SDL window, mapped, filled and presented, until the server shows it.
void BM_EmptySdlWindowShown(benchmark::State& state) {
  Bench& bench = TheBench();
  setenv("DISPLAY", bench.server->display().c_str(), 1);
  for (auto _ : state) {
    const auto start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    SDL_Window* window = SDL_CreateWindow("empty", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x33, 0x66, 0x99));
    SDL_UpdateWindowSurface(window);
    const bool shown = screen_test::WaitFor(Clock::now() + kDeadline, [&] {
      const screen_test::ScreenImage screen = bench.client->capture();
      return !screen.pixels.empty() && screen.at(kWidth / 2, kHeight / 2) == kEmptyWindowColour;
    });
    state.SetIterationTime(SecondsSince(start));
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (!shown) state.SkipWithError("the window never showed");
  }
}
// "warm:0": the report tools pair a limit by that argument; each start is a fresh one.
BENCHMARK(BM_EmptySdlWindowShown)
    ->ArgName("warm")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Launches `quarle /s` and times it until the server shows what `shown` looks for.
template <typename Shown>
void TimeSaverStart(benchmark::State& state, std::vector<std::string> args, Shown shown) {
  Bench& bench = TheBench();
  const screen_test::EnvironmentChanges environment{{"DISPLAY", bench.server->display()},
                                                    {"WAYLAND_DISPLAY", std::nullopt},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"XDG_RUNTIME_DIR", (bench.folder / "runtime").string()}};
  args.insert(args.begin(), {"--windir", (bench.folder / "windows").string()});
  for (auto _ : state) {
    const auto start = Clock::now();
    screen_test::ChildProcess saver(QUARLE_PATH, args, environment, bench.folder / "out", bench.folder / "err");
    const bool seen = screen_test::WaitFor(Clock::now() + kDeadline,
                                           [&] { return shown(bench.client->capture()) || !saver.running(); }) &&
                      saver.running();
    state.SetIterationTime(SecondsSince(start));
    saver.send(SIGKILL);
    saver.wait_until(Clock::now() + kDeadline);
    if (!seen) state.SkipWithError("the saver never showed it");
  }
}

// The saver's window covers the server's white screen with black.
void BM_SaverFirstFrame(benchmark::State& state) {
  TimeSaverStart(state, {"/s"}, [](const screen_test::ScreenImage& screen) {
    return screen_test::AllOf(screen, {0, 0, kWidth, kHeight}, 0);
  });
}
BENCHMARK(BM_SaverFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The image, starting on the screen, drawn by the first step of the motion.
void BM_SaverFirstStep(benchmark::State& state) {
  TimeSaverStart(state, {"--x", "300", "--y", "200", "/s"}, [](const screen_test::ScreenImage& screen) {
    return screen_test::SaverPicture(screen, {0, 0, kWidth, kHeight}).has_value();
  });
}
BENCHMARK(BM_SaverFirstStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
