// The command line of quarle: options for the start-up code, then the command tail that
// goes to WINMAIN.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/saver_options.h"

namespace app {

// A headless run without --until ends at this virtual time, or later when its script or
// snapshots ask for a later time (HeadlessEnd).
constexpr uint64_t kDefaultHeadlessEndMs = 600'000;
// How long a run without --until goes on after the last event of its script.
constexpr uint64_t kAfterLastScriptEventMs = 1'000;

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

struct SnapshotRequest {
  uint64_t at_ms = 0;
  std::filesystem::path file;
  bool operator==(const SnapshotRequest&) const = default;
};

struct Options {
  bool headless = false;
  bool window = false;
  bool desktop = false;  // SDL host: the platform's desktop in one window, not a window for each
  std::optional<ScreenSize> screen;
  std::optional<int> scale;  // SDL host: display pixels a screen pixel takes in a window
  std::string display;       // the display mode's name; empty for the default, true colour
  std::filesystem::path windir;
  std::filesystem::path script;
  std::vector<SnapshotRequest> snapshots;
  std::optional<uint64_t> until_ms;
  std::filesystem::path trace;
  SaverOptions saver;  // -root, -window-id and the settings of one run
  bool module_info = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> tail;  // the arguments behind the options
  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

// `args` without the program's name.
ParsedOptions ParseOptions(std::span<const std::string> args);

// The tail's arguments joined by single blanks (UTF-8).
std::string CommandTail(const Options& options);
// "/s", "-s" or "s" in any case: the tail that starts the saver.
bool IsSaverTail(std::string_view tail);
// "/c", "-c" or "c" in any case: the tail that opens the configuration dialog over the
// active window. Any other tail opens it without an owner.
bool IsConfigureTail(std::string_view tail);

// quarle's own options, from which the parser and --help are made: each row says how it
// applies, a flag by the member it sets and an option with a value by its function.
struct ProgramOption {
  std::string_view name = {};      // "--screen"
  std::string_view argument = {};  // "WxH"; empty for a flag
  std::string_view help = {};      // lines after the first stand under it in --help
  int low = 0, high = 0;           // the range of a number, or of each side of a size; none when 0
  bool Options::*flag = nullptr;   // a flag: the member it sets
  // An option with a value: applies `value` (never empty) to `options`; an error text,
  // empty when the value is good.
  std::string (*apply)(Options& options, const ProgramOption& option, std::string_view value) = nullptr;
};
std::span<const ProgramOption> ProgramOptions();

// The help of quarle's own options.
std::string Usage();

}  // namespace app
