/*
 * Drives whole runs of the program on a simulated clock and reads back what they left behind. Key,
 * click and snapshot requests are queued before Run, with times relative to start_ms_, which stays
 * fixed until WINMAIN returns. Probes wait on thread timers instead, so they fire while the
 * program's own message loop is running and can queue further input from there. After the run the
 * trace file is loaded into trace_, which the query methods filter by field.
 */
#include "tests/saver/configure_run.h"

#include <cstring>
#include <fstream>
#include <map>
#include <regex>

#include "host/headless/script_parser.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "shell/scrnsave.h"
#include "tests/support/program_data.h"

namespace testing_support {
namespace {

constexpr uint64_t kRunLimitMs = 600000;  // guards a test whose script forgets to close the dialog

std::map<UINT, std::function<void(HWND)>>& Probes() {
  static std::map<UINT, std::function<void(HWND)>> probes;
  return probes;
}

// The callback gets no user pointer, so the timer id is the key to the probe. Killing the timer
// first makes it fire once, since SetTimer repeats. The entry is erased before the call so that a
// probe can schedule another under the same id without losing it.
void RunProbe(HWND, UINT, UINT idTimer, DWORD) {
  KillTimer(0, idTimer);
  const auto probe = Probes().find(idTimer);
  if (probe == Probes().end()) return;
  const std::function<void(HWND)> run = std::move(probe->second);
  Probes().erase(probe);
  run(GetActiveWindow());
}

std::string UnquotedValue(const std::string& line) {
  if (line.find("\"value\": null") != std::string::npos) return "(deleted)";
  const std::string value = TraceField(line, "value");
  return value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

void ConfigureRun::SetUp() {
  PlatformTest::SetUp();
  ResetProgramData();
  Probes().clear();
  platform::CreateScreen(640, 480);
  host_.end_at(kRunLimitMs);
}

void ConfigureRun::TearDown() {
  // Entries still in the map are probes whose time never came in a run.
  for (const auto& probe : Probes()) KillTimer(0, probe.first);
  Probes().clear();
  PlatformTest::TearDown();
}

void ConfigureRun::Script(const std::string& lines) {
  host::ScriptParseResult script = host::ParseScript(lines);
  ASSERT_TRUE(script.ok()) << script.error_line << ": " << script.error;
  for (host::ScriptEvent& event : script.events) host_.queue_input(start_ms_ + event.at_ms, std::move(event.event));
}

void ConfigureRun::AskToEnd(uint64_t at_ms) {
  host::InputEvent event;
  event.kind = host::InputEvent::Kind::terminate;
  host_.queue_input(start_ms_ + at_ms, std::move(event));
}

void ConfigureRun::At(uint64_t at_ms, std::function<void(HWND)> probe) {
  const uint64_t now = host_.now_ms();
  const uint64_t at = start_ms_ + at_ms;
  // SetTimer takes a delay, not a clock time: with start_ms_ 501, at_ms 200 and the clock at 500,
  // the delay is 201. A time already reached becomes 1 ms.
  const UINT id = SetTimer(0, 0, static_cast<UINT>(at > now ? at - now : 1), RunProbe);
  ASSERT_NE(id, 0);
  Probes()[id] = std::move(probe);
}

void ConfigureRun::ClickItem(uint64_t at_ms, INT id) {
  // The control's position is looked up when the probe runs, because the dialog need not exist
  // when the click is requested. The pointer moves to the centre before the click, both one
  // millisecond after at_ms.
  At(at_ms, [this, at_ms, id](HWND active) {
    RECT rect{};
    GetWindowRect(GetDlgItem(active, id), &rect);
    ASSERT_LT(rect.left, rect.right) << "no control " << id;
    const std::string at = std::to_string(at_ms + 1);
    Script(at + " move " + std::to_string((rect.left + rect.right) / 2) + " " +
           std::to_string((rect.top + rect.bottom) / 2) + "\n" + at + " click left\n");
  });
}

std::filesystem::path ConfigureRun::SnapshotAt(uint64_t at_ms) {
  const auto file = scratch() / ("at-" + std::to_string(at_ms) + ".bmp");
  host_.queue_snapshot(start_ms_ + at_ms, file);
  return file;
}

INT ConfigureRun::Run(const char* tail) {
  const auto trace = scratch() / "trace.jsonl";
  EXPECT_TRUE(platform::trace::Open(trace));
  std::string szCmdLine = tail;
  const INT code = WINMAIN(hMainInstance, 0, szCmdLine.data(), SW_SHOWNORMAL);
  // Closed before the file is read back below, so that the trace is complete.
  platform::trace::Close();
  start_ms_ = host_.now_ms() + 1;
  trace_.clear();
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) trace_.push_back(line);
  return code;
}

std::filesystem::path ConfigureRun::ini() const { return scratch() / "windows" / "control.ini"; }

void ConfigureRun::WriteIni(const std::string& bytes) const { write_file("windows/control.ini", bytes); }

std::string ConfigureRun::IniBytes() const { return ReadFileBytes(ini()); }

std::vector<std::string> ConfigureRun::ProfileWrites() const {
  std::vector<std::string> writes;
  for (const std::string& line : TraceLines("profile")) {
    const std::string key = TraceField(line, "key");
    writes.push_back(key.substr(1, key.size() - 2) + "=" + UnquotedValue(line));
  }
  return writes;
}

std::vector<std::string> ConfigureRun::TraceLines(const std::string& ev) const {
  std::vector<std::string> lines;
  for (const std::string& line : trace_)
    if (TraceField(line, "ev") == "\"" + ev + "\"") lines.push_back(line);
  return lines;
}

Snapshot Snapshot::Read(const std::filesystem::path& file) {
  Snapshot snapshot;
  snapshot.bytes = ReadFileBytes(file);
  // A file too short for the 54 header bytes keeps width and height 0, so pixel() treats each
  // position as outside.
  if (snapshot.bytes.size() < 54) return snapshot;
  std::memcpy(&snapshot.width, snapshot.bytes.data() + 18, 4);
  std::memcpy(&snapshot.height, snapshot.bytes.data() + 22, 4);
  return snapshot;
}

uint32_t Snapshot::pixel(int x, int y) const {
  // BMP rows are padded to a multiple of four bytes: width 5 gives 15, rounded up to 16.
  const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // Rows are stored bottom up, so y = 0 is the last one in the file.
  const std::size_t at = 54 + static_cast<std::size_t>(height - 1 - y) * row + static_cast<std::size_t>(x) * 3;
  if (x < 0 || y < 0 || x >= width || y >= height || at + 3 > bytes.size()) return 0xFF000000;  // off the picture
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

std::string TraceField(const std::string& line, const std::string& name) {
  // A quoted value matches up to its closing quote, skipping escaped ones, and keeps its quotes;
  // anything else runs to the next comma or brace.
  const std::regex pattern("\"" + name + "\": (\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]+)");
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) return {};
  return match[1].str();
}

}  // namespace testing_support
