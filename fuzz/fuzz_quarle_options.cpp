// Any command line of quarle, its arguments split at zero bytes. A good one gives options
// that keep to the hosts' rules and a tail that is the arguments behind the options, and
// written out again in the long form (--name=value, then -- and the tail) it parses to the
// same options.
#include <algorithm>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzzing::Check;

// Appends an option for each setting that holds a value and nothing for the rest, so that a
// setting left out is still left out when LongForm's result is parsed again.
void AppendSaverOptions(const app::SaverOptions& saver, std::vector<std::string>& args) {
  if (saver.root) args.push_back("--root");
  if (saver.window_id) args.push_back("--window-id=" + std::to_string(*saver.window_id));
  const app::SettingOverrides& settings = saver.settings;
  if (settings.image) args.push_back("--image=" + settings.image->string());
  // Takes any of the optional numbers; one that holds 0 is still written, as the test is for
  // presence and not for the value.
  const auto number = [&](const char* name, const auto& value) {
    if (value) args.push_back(std::string(name) + "=" + std::to_string(*value));
  };
  number("--speed", settings.speed);
  number("--x", settings.x);
  number("--y", settings.y);
  number("--velocity", settings.velocity);
  number("--gravity", settings.gravity);
  // Three states have to survive: on, off and not given. Off therefore needs its own --no- form,
  // since leaving it out would read back as not given.
  if (settings.sound) args.push_back(*settings.sound ? "--sound" : "--no-sound");
  if (settings.pause) args.push_back(*settings.pause ? "--pause" : "--no-pause");
}

// Builds arguments that should parse to equal options. A snapshot at 500 ms into a.bmp, for
// instance, becomes --snapshot=500:a.bmp.
std::vector<std::string> LongForm(const app::Options& options) {
  std::vector<std::string> args;
  if (options.headless) args.push_back("--headless");
  if (options.window) args.push_back("--window");
  if (options.module_info) args.push_back("--module-info");
  if (options.help) args.push_back("--help");
  if (options.version) args.push_back("--version");
  if (options.screen)
    args.push_back("--screen=" + std::to_string(options.screen->width) + "x" + std::to_string(options.screen->height));
  if (!options.windir.empty()) args.push_back("--windir=" + options.windir.string());
  if (!options.script.empty()) args.push_back("--script=" + options.script.string());
  for (const app::SnapshotRequest& snapshot : options.snapshots)
    args.push_back("--snapshot=" + std::to_string(snapshot.at_ms) + ":" + snapshot.file.string());
  if (options.until_ms) args.push_back("--until=" + std::to_string(*options.until_ms));
  if (!options.trace.empty()) args.push_back("--trace=" + options.trace.string());
  AppendSaverOptions(options.saver, args);
  // Written even when the tail is empty. Without it, a tail whose first argument starts with --
  // would be parsed as an option.
  args.push_back("--");
  args.insert(args.end(), options.tail.begin(), options.tail.end());
  return args;
}

// Compares field by field, so a new field of app::Options must be added here and in LongForm, or
// its loss in the round trip goes unnoticed.
bool SameOptions(const app::Options& a, const app::Options& b) {
  return a.headless == b.headless && a.window == b.window && a.screen == b.screen && a.windir == b.windir &&
         a.script == b.script && a.snapshots == b.snapshots && a.until_ms == b.until_ms && a.trace == b.trace &&
         a.saver == b.saver && a.module_info == b.module_info && a.help == b.help && a.version == b.version &&
         a.tail == b.tail;
}

void CheckHostRules(const app::Options& options) {
  if (!options.headless)
    Check(options.script.empty() && options.snapshots.empty() && !options.until_ms, "headless only");
  Check(!(options.headless && options.window), "--window is for the SDL host");
  if (options.screen)
    Check(options.screen->width >= 1 && options.screen->height >= 1 && options.screen->width <= 16384 &&
              options.screen->height <= 16384,
          "the screen's size lies in its range");
  const bool saver_tail = options.tail.size() == 1 && app::IsSaverTail(options.tail.front());
  // The hosted case comes first because it may have an empty tail even with settings given;
  // without a host, settings require the saver tail.
  if (options.saver.hosted())
    Check(!options.headless && !options.window && !options.screen && (options.tail.empty() || saver_tail),
          "a window handed over is the screen of a saver's run");
  else if (options.saver.settings.any())
    Check(saver_tail, "settings on the command line are for a saver's run");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = fuzzing::SplitArguments({reinterpret_cast<const char*>(data), size});
  const app::ParsedOptions parsed = app::ParseOptions(args);
  // A refused command line has no options to check; for it the run shows only that parsing
  // returns.
  if (!parsed.error.empty()) return 0;
  const app::Options& options = parsed.options;
  CheckHostRules(options);

  const auto& tail = options.tail;
  // The size is compared first, as args.end() - tail.size() would otherwise point before the first
  // argument.
  Check(tail.size() <= args.size() && std::equal(tail.begin(), tail.end(), args.end() - tail.size()),
        "the tail is the arguments behind the options");
  const std::size_t options_end = args.size() - tail.size();
  // For --headless -- --x, the tail is --x and options_end is 2, so args[1] is the -- that lets
  // the tail start with dashes. With options_end 0 there is no argument in front to look at.
  if (!tail.empty() && (options_end == 0 || args[options_end - 1] != "--"))
    Check(!tail.front().starts_with("--"), "a tail without -- starts with no option");

  const app::ParsedOptions again = app::ParseOptions(LongForm(options));
  Check(again.error.empty() && SameOptions(again.options, options), "the long form parses to the same options");

  return 0;
}
