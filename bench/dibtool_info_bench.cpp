// `dibtool info` as its users run it, a process of its own for each report, on square BMP
// files of 8 and 24 bits (512 to 4096 pixels a side), beside the same file read once into
// fresh memory by a C program of its own (read_into_fresh_memory.c): a process that only
// starts, reads the file and ends, in the memory that the platform gives a block of that size
// (huge:1, a mapping in huge pages, as dibtool's is from 96 KiB on) and in 4 KiB pages from
// the C heap (huge:0). A new process's memory is always fresh, so there is no warm form.
// First `dibtool --version` beside the same C program started without arguments, which
// ends at once: what starting costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_images.h"

extern char** environ;

namespace {

int BitCount(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Side(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

const std::string& ImageFile(const benchmark::State& state) {
  static std::map<std::pair<int, int>, std::string> files;
  const int bits = BitCount(state), side = Side(state);
  auto [place, added] = files.try_emplace({bits, side});
  if (added) {
    const std::string name = "info-" + std::to_string(bits) + "-" + std::to_string(side) + ".bmp";
    place->second = bits == 8 ? bench::MakeIndexed8File(name, side, side) : bench::MakeRgb24File(name, side, side);
  }
  return place->second;
}

// Runs the program with its output to /dev/null, without a shell between; false on failure.
bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_DibtoolVersion(benchmark::State& state) {
  for (auto _ : state)
    if (!RunProgram({DIBTOOL_PATH, "--version"})) state.SkipWithError("dibtool --version failed");
}

void BM_CProgramStartAndEnd(benchmark::State& state) {
  for (auto _ : state)
    if (!RunProgram({READ_PROCESS_PATH})) state.SkipWithError("the C program failed");
}

void BM_DibtoolInfo(benchmark::State& state) {
  const std::string& path = ImageFile(state);
  for (auto _ : state)
    if (!RunProgram({DIBTOOL_PATH, "info", path})) state.SkipWithError("dibtool info failed");
}

void BM_ReadProcess(benchmark::State& state) {
  const std::string& path = ImageFile(state);
  const std::string huge = state.range(3) != 0 ? "1" : "0";
  for (auto _ : state)
    if (!RunProgram({READ_PROCESS_PATH, path, huge})) state.SkipWithError("the reading process failed");
}

// dibtool info on 8-bit files 1024 pixels wide of `kib` rows, about `kib` KiB each, around the
// sizes where the platform's blocks change their pages (96 KiB; a huge page and a part): the
// whole process should cost more for a larger file at every size.
const std::string& RowsFile(int kib) {
  static std::map<int, std::string> files;
  auto [place, added] = files.try_emplace(kib);
  if (added) place->second = bench::MakeIndexed8File("rows-" + std::to_string(kib) + ".bmp", 1024, kib);
  return place->second;
}

void BM_DibtoolInfoOfRows(benchmark::State& state) {
  const std::string& path = RowsFile(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!RunProgram({DIBTOOL_PATH, "info", path})) state.SkipWithError("dibtool info failed");
}

void BM_ReadProcessOfRows(benchmark::State& state) {
  const std::string& path = RowsFile(static_cast<int>(state.range(0)));
  const std::string huge = state.range(2) != 0 ? "1" : "0";
  for (auto _ : state)
    if (!RunProgram({READ_PROCESS_PATH, path, huge})) state.SkipWithError("the reading process failed");
}

constexpr int kRowCounts[] = {32, 64, 90, 100, 128, 512, 2000, 2040, 2060, 2100, 2200, 3000, 4096};

void AtEveryRowCount(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("kib");
  for (const int kib : kRowCounts) benchmark->Arg(kib);
}

void AtEveryRowCountFreshOnBothPages(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"kib", "warm", "huge"});
  for (const int kib : kRowCounts) benchmark->Args({kib, 0, 0})->Args({kib, 0, 1});
}

void AtBothDepths(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"bits", "side"});
  for (const int bits : {8, 24})
    for (const int side : {512, 2048, 4096}) benchmark->Args({bits, side});
}

void AtBothDepthsFreshOnBothPages(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"bits", "side", "warm", "huge"});
  for (const int bits : {8, 24})
    for (const int side : {512, 2048, 4096}) benchmark->Args({bits, side, 0, 0})->Args({bits, side, 0, 1});
}

}  // namespace

BENCHMARK(BM_DibtoolVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CProgramStartAndEnd)->ArgName("warm")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DibtoolInfo)->Apply(AtBothDepths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadProcess)->Apply(AtBothDepthsFreshOnBothPages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DibtoolInfoOfRows)->Apply(AtEveryRowCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadProcessOfRows)->Apply(AtEveryRowCountFreshOnBothPages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
