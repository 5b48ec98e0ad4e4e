// Runs of the program in configuration mode on the test's headless host: input from script
// lines, probes that look at the dialogs at given virtual times, and the trace of the run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {

class ConfigureRun : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Times are counted from the start of the next run: each run starts where the last ended.
  // Script lines ("100 key Return", "250 type -5"), as `quarle --script` reads them.
  void Script(const std::string& lines);
  // Calls `probe` with the active window once the clock reaches `at_ms` and the program
  // waits for input.
  void At(uint64_t at_ms, std::function<void(HWND active)> probe);
  // The desktop asks the program to end at `at_ms`, as a window manager's close does.
  void AskToEnd(uint64_t at_ms);
  // A left click at the centre of the active dialog's control `id`, from `at_ms` on.
  void ClickItem(uint64_t at_ms, INT id);
  // A picture of the screen at `at_ms`, read back once the run is over.
  std::filesystem::path SnapshotAt(uint64_t at_ms);

  // Runs WINMAIN with `tail` until the program ends and gives its exit code.
  INT Run(const char* tail = "/c");

  std::filesystem::path ini() const;
  void WriteIni(const std::string& bytes) const;
  std::string IniBytes() const;
  // The profile writes of the last run, as "key=value" in their order.
  std::vector<std::string> ProfileWrites() const;
  // The trace lines of the last run whose "ev" is `ev`.
  std::vector<std::string> TraceLines(const std::string& ev) const;

 private:
  std::vector<std::string> trace_;
  uint64_t start_ms_ = 0;  // when the next run starts, on the host's clock
};

// The 24-bit BMP that a snapshot writes, read back.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::string bytes;

  static Snapshot Read(const std::filesystem::path& file);
  uint32_t pixel(int x, int y) const;  // 0x00RRGGBB
};

// A field of a trace line as JSON text ("\"Speed\"", "125"), empty when it has none.
std::string TraceField(const std::string& line, const std::string& name);

}  // namespace testing_support
