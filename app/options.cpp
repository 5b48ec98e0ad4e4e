/*
 * Turns the command line into an Options value with an error text, and prints the help from the
 * same table that drives the parsing. ParseOptions goes through the arguments once: saver options
 * go to a parser of their own, the rest through kProgramOptions, where a row either names the flag
 * to set or the function that applies a value. What follows "--", or starts at the first argument
 * that is no option, becomes the command tail. Rules between options are checked after the whole
 * line is read, so they hold in whatever order the options came. An empty error text means
 * success, and the first error ends the parse.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

#include "host/headless/snapshot_file.h"
#include "platform/display_mode.h"

namespace app {
namespace {

std::string RangeOf(const ProgramOption& option) {
  return std::to_string(option.low) + " to " + std::to_string(option.high);
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  // from_chars stops at the first character that does not fit: "12ms" gives 12 with `end` at the
  // "m", which the comparison with the text's end then turns down. A number too large for the type
  // comes back as an error, and a minus sign fails for the unsigned times.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text, const ProgramOption& screen) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber<int>(text.substr(0, x));
  // The split is at the first x, so "640x480x2" leaves "480x2" as the height, which ParseNumber
  // refuses.
  const auto height = ParseNumber<int>(text.substr(x + 1));
  // One range serves both sides. "0x480" is read as a width of 0, not as a hexadecimal number, and
  // falls below the low bound of 1.
  if (!width || !height || *width < screen.low || *height < screen.low || *width > screen.high || *height > screen.high)
    return std::nullopt;
  return ScreenSize{*width, *height};
}

std::optional<SnapshotRequest> ParseSnapshot(std::string_view text) {
  // Only the first colon separates, so a file name may hold more of them: "5000:a:b.png" is the
  // file "a:b.png" at 5000 ms.
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto at_ms = ParseNumber<uint64_t>(text.substr(0, colon));
  const std::filesystem::path file(text.substr(colon + 1));
  // A path that ends in a slash has no file name. Asking for the format here refuses an unknown
  // ending before the run starts rather than when the snapshot is due.
  if (!at_ms || file.filename().empty() || !host::SnapshotFormatOf(file)) return std::nullopt;
  return SnapshotRequest{*at_ms, file};
}

std::string NotValue(std::string_view what, std::string_view value) {
  return std::string(what) + ", not '" + std::string(value) + "'";
}

std::string ApplyScreen(Options& options, const ProgramOption& option, std::string_view value) {
  options.screen = ParseScreenSize(value, option);
  if (options.screen) return {};
  return NotValue("--screen wants WIDTHxHEIGHT, each from " + RangeOf(option), value);
}

std::string ApplyScale(Options& options, const ProgramOption& option, std::string_view value) {
  // The number is stored before its range is checked: "--scale 9" leaves 9 in the options beside
  // the error text. The options therefore count only when the error is empty.
  options.scale = ParseNumber<int>(value);
  if (options.scale && *options.scale >= option.low && *options.scale <= option.high) return {};
  return NotValue("--scale wants a whole number from " + RangeOf(option), value);
}

std::string ApplyDisplay(Options& options, const ProgramOption&, std::string_view value) {
  const platform::DisplayMode* mode = platform::FindDisplayMode(value);
  if (mode == nullptr) return NotValue("--display wants " + platform::DisplayModeNames(), value);
  // A mode that is known but not built gets a message of its own, and its name is not stored;
  // RunModule relies on this when it sets the display mode.
  if (!mode->built) return "--display " + std::string(value) + " is not supported yet";
  options.display = value;
  return {};
}

// The member is a template argument, so each use is a plain function that fits the table's `apply`
// pointer. The path is stored as given, without a look at the disk.
template <std::filesystem::path Options::*path>
std::string ApplyPath(Options& options, const ProgramOption&, std::string_view value) {
  options.*path = value;
  return {};
}

std::string ApplySnapshot(Options& options, const ProgramOption&, std::string_view value) {
  const auto snapshot = ParseSnapshot(value);
  if (!snapshot) return NotValue("--snapshot wants MS:FILE with FILE ending in .bmp or .png", value);
  // Requests add up in the order given, whereas a repeated --screen, --until or path option
  // replaces the value before it.
  options.snapshots.push_back(*snapshot);
  return {};
}

std::string ApplyUntil(Options& options, const ProgramOption&, std::string_view value) {
  options.until_ms = ParseNumber<uint64_t>(value);
  if (options.until_ms) return {};
  return NotValue("--until wants a time in milliseconds", value);
}

// clang-format off
constexpr ProgramOption kProgramOptions[] = {
    {.name = "--headless", .help = "run on the headless host (virtual clock, no window)", .flag = &Options::headless},
    {.name = "--screen", .argument = "WxH",
     .help = "the screen's size (headless 640x480; SDL: the desktop's, --desktop 640x480)",
     .low = 1, .high = 16384, .apply = ApplyScreen},
    {.name = "--window", .help = "SDL host: the saver in a window instead of full-screen", .flag = &Options::window},
    {.name = "--desktop",
     .help = "SDL host: the dialogs on a desktop of their own, in one window, instead\n"
             "of each in a window of its own on yours",
     .flag = &Options::desktop},
    {.name = "--scale", .argument = "N",
     .help = "SDL host: a window shows each pixel N times as wide and high\n"
             "(default: as the display's density asks)",
     .low = 1, .high = 8, .apply = ApplyScale},
    {.name = "--display", .argument = "MODE",
     .help = "the display: truecolor (the default), vga256 (256 colours from a\n"
             "palette) or vga16 (the 16 colours of a VGA)",
     .apply = ApplyDisplay},
    {.name = "--windir", .argument = "DIR", .help = "the Windows directory, where control.ini lies",
     .apply = ApplyPath<&Options::windir>},
    {.name = "--script", .argument = "FILE", .help = "headless: input events at virtual times",
     .apply = ApplyPath<&Options::script>},
    {.name = "--snapshot", .argument = "MS:FILE", .help = "headless, repeatable: the screen at MS as .bmp or .png",
     .apply = ApplySnapshot},
    {.name = "--until", .argument = "MS",
     .help = "headless: end the run at MS (exit status 124); without it a run\n"
             "ends at 600000 (10 minutes), or 1000 after its script's last\n"
             "event or at its last snapshot when that is later",
     .apply = ApplyUntil},
    {.name = "--trace", .argument = "FILE", .help = "the run's events, one JSON object a line",
     .apply = ApplyPath<&Options::trace>},
    {.name = "--module-info", .help = "print the module's identity and exports", .flag = &Options::module_info},
    {.name = "--help", .help = "print this text", .flag = &Options::help},
    {.name = "--version", .help = "print the program's version", .flag = &Options::version},
};
// clang-format on

const ProgramOption* FindOption(std::string_view name) {
  for (const ProgramOption& option : kProgramOptions)
    if (option.name == name) return &option;
  return nullptr;
}

// Applies the option named in `args[*i]`, taking its value from there or from the next
// argument (*i moves past it); an error text, empty when it is good.
std::string ApplyProgramOption(Options& options, std::span<const std::string> args, std::size_t* i) {
  const std::string_view arg = args[*i];
  const auto equals = arg.find('=');
  // Without an equals sign `equals` is npos, and substr then gives the whole argument as the name.
  const std::string_view name = arg.substr(0, equals);
  const ProgramOption* option = FindOption(name);
  if (option == nullptr) return "unknown option '" + std::string(name) + "'";
  if (option->flag != nullptr) {
    if (equals != std::string_view::npos) return std::string(name) + " takes no value";
    options.*(option->flag) = true;
    return {};
  }
  // The next argument is the value whatever it looks like: "--script --headless" names a file
  // "--headless". Moving *i here keeps the caller's loop from reading the value again as an
  // option. "--script=" and a "--script" at the very end both leave the value empty and meet the
  // same error, which is how `apply` can count on a value that is not empty.
  std::string_view value;
  if (equals != std::string_view::npos)
    value = arg.substr(equals + 1);
  else if (*i + 1 < args.size())
    value = args[++*i];
  if (value.empty()) return std::string(name) + " wants a value";
  return option->apply(options, *option, value);
}

// A window handed over is the screen; settings are for a saver's run.
std::string CheckSaverOptions(const Options& options) {
  // The tail must be exactly one argument: "/s" followed by anything else is not a saver's tail
  // here.
  const bool saver_tail = options.tail.size() == 1 && IsSaverTail(options.tail[0]);
  if (options.saver.hosted()) {
    if (options.headless) return "-root and -window-id draw into an X11 window, not with --headless";
    if (options.window) return "-root and -window-id draw into a window that is there, not with --window";
    if (options.desktop) return "-root and -window-id draw into a window that is there, not with --desktop";
    if (options.screen) return "-root and -window-id take the window's size as the screen's, not --screen";
    // An empty tail passes, since a window handed over already implies the saver.
    if (!options.tail.empty() && !saver_tail) return "-root and -window-id run the saver: no command tail but /s";
  } else if (options.saver.settings.any() && !saver_tail) {
    return "settings on the command line are for the saver: add /s (or -root, -window-id)";
  }
  return {};
}

// Options that only one of the hosts understands.
std::string CheckHostOptions(const Options& options) {
  // The saver's rules come first, so with "-root --window --headless" the user reads about -root,
  // not about --window.
  if (std::string error = CheckSaverOptions(options); !error.empty()) return error;
  if (!options.headless) {
    if (!options.script.empty()) return "--script needs --headless";
    if (!options.snapshots.empty()) return "--snapshot needs --headless";
    if (options.until_ms) return "--until needs --headless";
  } else if (options.window) {
    return "--window is for the SDL host, not with --headless";
  } else if (options.desktop) {
    return "--desktop is for the SDL host, not with --headless";
  } else if (options.scale) {
    return "--scale is for the SDL host, not with --headless";
  }
  return {};
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> args) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      // The "--" itself is dropped, which lets a tail begin with something that would otherwise be
      // read as an option.
      ++i;
      break;
    }
    const auto equals = arg.find('=');
    std::string error;
    // Saver options are looked up before the test for two dashes: "-root" has a single one and
    // would otherwise be taken for the start of the tail.
    if (const std::optional<std::string> saver_name = SaverOptionName(arg.substr(0, equals))) {
      // Stays unset when no value was given, which ApplySaverOption can tell from the empty value
      // of a trailing "=".
      std::optional<std::string_view> value;
      if (equals != std::string_view::npos)
        value = arg.substr(equals + 1);
      else if (SaverOptionTakesValue(*saver_name) && i + 1 < args.size())
        value = args[++i];
      error = ApplySaverOption(options.saver, *saver_name, value);
    } else if (!arg.starts_with("--")) {
      // From here on nothing is parsed: in "/s --headless" the second word belongs to the tail and
      // does not choose the host.
      break;  // the command tail begins
    } else {
      error = ApplyProgramOption(options, args, &i);
    }
    if (!error.empty()) {
      parsed.error = std::move(error);
      return parsed;
    }
  }
  // When the arguments ran out without a tail, i equals args.size() and the tail is empty.
  options.tail.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  parsed.error = CheckHostOptions(options);
  return parsed;
}

std::string CommandTail(const Options& options) {
  std::string tail;
  for (const std::string& arg : options.tail) {
    // Arguments are joined without quotes, so "a b" as one argument and "a", "b" as two give the
    // same tail.
    if (!tail.empty()) tail += ' ';
    tail += arg;
  }
  return tail;
}

namespace {

// "/x", "-x" or "x", with the letter in either case: a switch as the desktop hands it over.
bool IsSwitch(std::string_view tail, char letter) {
  // The prefix goes only from a text of two characters, so a lone "/" stays and matches no letter,
  // and "/save" fails on its length.
  if (tail.size() == 2 && (tail[0] == '/' || tail[0] == '-')) tail.remove_prefix(1);
  // Setting bit 0x20 makes an ASCII capital small: 'S' is 0x53 and becomes 0x73, 's'. `letter`
  // must therefore be passed in lower case.
  return tail.size() == 1 && (tail[0] | 0x20) == letter;
}

}  // namespace

bool IsSaverTail(std::string_view tail) { return IsSwitch(tail, 's'); }
bool IsConfigureTail(std::string_view tail) { return IsSwitch(tail, 'c'); }

std::span<const ProgramOption> ProgramOptions() { return kProgramOptions; }

std::string Usage() {
  std::string usage =
      "usage: quarle [OPTION]... [--] [COMMAND TAIL]\n"
      "  /s runs the saver; /c or any other tail opens its configuration dialog.\n";
  for (const ProgramOption& option : kProgramOptions) {
    std::string word =
        "  " + std::string(option.name) + (option.argument.empty() ? "" : " ") + std::string(option.argument);
    // The help text starts in column 22, or one blank after a longer word: "  --screen WxH" has 14
    // characters and gets 8 blanks.
    word.resize(std::max<std::size_t>(word.size() + 1, 22), ' ');
    std::string help(option.help);
    if (option.high != 0) {
      // The range belongs at the end of the first line. For help of a single line find gives npos,
      // and min turns that into the end of the text.
      const std::size_t end_of_line = std::min(help.find('\n'), help.size());
      help.insert(end_of_line, std::string(option.argument == "WxH" ? ", each side " : ", ") + RangeOf(option));
    }
    // Indents the further lines to the help column. Each step of 23 passes the line break and the
    // 22 blanks just put in behind it, so the search goes on in the text that follows.
    for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 23) help.insert(at + 1, 22, ' ');
    usage += word + help + "\n";
  }
  return usage;
}

}  // namespace app
