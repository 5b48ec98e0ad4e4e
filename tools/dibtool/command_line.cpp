// dibtool's command line: the command named first, run with the arguments behind it. Every
// command and option is in the table below, from which the parser and --help are made.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "quarle_version.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/library_warnings.h"
#include "tools/dibtool/memory_limit.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {
namespace {

// Turns an argument list into the exit status of one command. RunCommandLine copies the arguments,
// takes the global options out and sets the two limits from them, answers help and version itself,
// and hands the rest to RunCommand. RunCommand parses it against the chosen command's operands and
// options, then calls that command's function. The functions receive only their own arguments, so
// the limits must be set before one runs.
constexpr std::string_view kFile[] = {"FILE"};
constexpr std::string_view kInOut[] = {"IN", "OUT"};
// RunCrop reads X, Y, W and H by position, as operands 2 to 5, so this order must match its code.
constexpr std::string_view kCropOperands[] = {"IN", "OUT", "X", "Y", "W", "H"};

// The parser's choices for --bpp; convert's CheckOptions narrows them further, for instance to 8
// with --rle8.
constexpr uint64_t kDepths[] = {0, 1, 4, 8, 24};
constexpr uint64_t kMaxSide = 65535;

// clang-format off
constexpr OptionSpec kConvertOptions[] = {
    {"--bpp", "N", ArgumentKind::kChoice, 0, 0, kDepths, true, {},
     "bits a pixel of OUT; 0 the device bitmap's own"},
    {"--rle8", {}, ArgumentKind::kFlag, 0, 0, {}, false, {}, "write OUT as BI_RLE8 (with --bpp 8)"},
    {"--rle4", {}, ArgumentKind::kFlag, 0, 0, {}, false, {}, "write OUT as BI_RLE4 (with --bpp 4)"},
    {"--dither", {}, ArgumentKind::kFlag, 0, 0, {}, false, {},
     "spread each pixel's error onto its neighbours where colours are reduced"},
    {"--palette", "FILE", ArgumentKind::kFile, 0, 0, {}, false, {},
     "the colour table of the BMP file FILE, used as it is, in place of one chosen for the image"},
};
constexpr OptionSpec kRenderOptions[] = {
    {"--stretch", "WxH", ArgumentKind::kSize, 1, kMaxSide, {}, false, "the image's own size",
     "draw IN stretched to W x H pixels"},
};
// An 8-bit pixel can index at most 256 entries, hence the upper end of --colors.
constexpr OptionSpec kQuantizeOptions[] = {
    {"--colors", "N", ArgumentKind::kWhole, 2, 256, {}, false, "256", "at most N colours"},
    {"--plain", {}, ArgumentKind::kFlag, 0, 0, {}, false, {},
     "keep MedianCut's own table and map each pixel by GetColorError"},
    {"--dither", {}, ArgumentKind::kFlag, 0, 0, {}, false, {},
     "spread each pixel's error onto its neighbours (Floyd-Steinberg)"},
};
// A new entry also needs its line in SetGlobalOption, or its value is parsed and dropped. The
// assertions below find entries by position, so reordering these two stops the build.
constexpr OptionSpec kGlobalOptions[] = {
    {"--max-pixels", "N", ArgumentKind::kWhole, 1, std::numeric_limits<uint64_t>::max(), {}, false, "256000000",
     "refuse an image of more than N pixels before anything is allocated for it"},
    {"--max-bytes", "N", ArgumentKind::kWhole, 1, std::numeric_limits<uint64_t>::max(), {}, false, "2147483648",
     "let the images read, made and drawn into take at most N bytes of memory together"},
};

// Each operand list must agree with the positions its function reads through args.operand.
constexpr Command kCommands[] = {
    {"info", kFile, {}, "print the stored header, colour table, block size and bytes missing as JSON", RunInfo},
    {"check", kFile, {}, "print whether the file is a BMP file the library accepts", RunCheck},
    {"copy", kInOut, {}, "write a byte-for-byte copy of the image", RunCopy},
    {"expand", kInOut, {}, "write a run-length compressed image uncompressed", RunExpand},
    {"crop", kCropOperands, {}, "write the W x H rectangle at X, Y (from the bottom left)", RunCrop},
    {"convert", kInOut, kConvertOptions,
     "write the image at N bits: through a device bitmap, or mapped to a colour table chosen for it", RunConvert},
    {"render", kInOut, kRenderOptions,
     "draw IN onto a 24-bit image, as the library draws it, into OUT (.bmp or .png)", RunRender},
    {"quantize", kInOut, kQuantizeOptions, "write IN reduced to at most N colours, 8-bit",
     RunQuantize},
};
// clang-format on

constexpr uint64_t DecimalOf(std::string_view text) {
  // Expects digits only and checks nothing: "256" goes 2, 25, 256, and an empty text gives 0.
  uint64_t value = 0;
  for (const char digit : text) value = value * 10 + static_cast<uint64_t>(digit - '0');
  return value;
}
// The help shows the default as text while TakeGlobalOptions sets the constant; this keeps the two
// from drifting apart.
static_assert(DecimalOf(kGlobalOptions[0].default_text) == kDefaultMaxPixels);
static_assert(DecimalOf(kGlobalOptions[1].default_text) == kDefaultMaxBytes);

// The status numbers here repeat kExitSuccess, kExitRefused and kExitUsage by hand, so they must
// change together.
constexpr char kFooter[] =
    "A FILE, IN or OUT of - is standard input or output (render writes BMP there).\n"
    "OUT appears whole or not at all: an existing file stays as it was when writing fails.\n"
    "A failure is one line on standard error, naming the file and the reason. Exit status:\n"
    "0 success, 1 the library refused the file or it could not be read or written, 2 wrong usage.\n";

std::string UsageLine(const Command& command) {
  return "dibtool " + std::string(command.name) + " " + UsageOf(command.operands, command.options);
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: dibtool COMMAND [ARG]...\n\ncommands:\n");
  for (const Command& command : kCommands) {
    std::fprintf(out, "  %s\n", UsageLine(command).c_str());
    // A string_view need not end in a null, so the length goes along as the precision, which
    // printf takes as an int.
    std::fprintf(out, "      %.*s\n", static_cast<int>(command.summary.size()), command.summary.data());
  }
  std::fprintf(out, "  dibtool COMMAND --help, dibtool --help, dibtool --version\n\nbefore or after any command:\n");
  PrintOptions(out, kGlobalOptions);
  std::fprintf(out, "\n%s", kFooter);
}

void PrintCommandHelp(const Command& command) {
  std::printf("usage: %s\n%.*s\n", UsageLine(command).c_str(), static_cast<int>(command.summary.size()),
              command.summary.data());
  if (!command.options.empty()) {
    std::printf("\noptions:\n");
    PrintOptions(stdout, command.options);
  }
  std::printf("\nbefore or after any command:\n");
  PrintOptions(stdout, kGlobalOptions);
  std::printf("\n%s", kFooter);
}

// Sets what the global option names.
void SetGlobalOption(std::string_view name, uint64_t value) {
  if (name == "--max-pixels") SetMaxPixels(value);
  if (name == "--max-bytes") SetMaxBytes(value);
}

// Takes the global options ("--max-pixels N", "--max-bytes N") out of the arguments,
// wherever they stand; false after saying what is wrong with one.
bool TakeGlobalOptions(std::vector<std::string>& args) {
  // The limits outlive a call, so each command line starts again from the defaults rather than
  // from what an earlier one set.
  SetMaxPixels(kDefaultMaxPixels);
  SetMaxBytes(kDefaultMaxBytes);
  for (const OptionSpec& option : kGlobalOptions) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      // The "=" belongs to the prefix, so that a longer option beginning with the same letters is
      // not taken for this one.
      if (args[i] != option.name && !args[i].starts_with(std::string(option.name) + "=")) continue;
      // "--max-pixels 5" fills two arguments, "--max-pixels=5" one. The min below keeps the copy
      // inside the list when the name stands last with no value behind it, and the parser then
      // sees the name alone.
      const std::size_t taken = args[i] == option.name ? 2 : 1;
      std::vector<std::string> alone(args.begin() + static_cast<std::ptrdiff_t>(i),
                                     args.begin() + static_cast<std::ptrdiff_t>(std::min(i + taken, args.size())));
      const ParsedArguments parsed = ParseArguments(alone, {}, kGlobalOptions);
      if (!parsed.error.empty()) {
        std::fprintf(stderr, "dibtool: %s\n", parsed.error.c_str());
        return false;
      }
      // Repeated options are applied in turn, so the last one counts.
      SetGlobalOption(option.name, *parsed.arguments.number(option.name));
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
      // The next argument has moved into place i and must be looked at too. At i = 0 the unsigned
      // index wraps round, and the loop's ++i brings it back to 0.
      --i;
    }
  }
  return true;
}

int RunCommand(const Command& command, std::span<const std::string> args) {
  const ParsedArguments parsed = ParseArguments(args, command.operands, command.options);
  // Help is tested before the error, so a request for help is answered even if the parse also
  // found something wrong.
  if (parsed.help) {
    PrintCommandHelp(command);
    return kExitSuccess;
  }
  if (!parsed.error.empty()) return UsageError(command.name, parsed.error);
  const LibraryWarnings warnings;  // the library's reasons, told once a failure
  const int status = command.run(parsed.arguments);
  // Runs for any failing status, including a usage error found by the command itself, and while
  // `warnings` still exists.
  if (status != kExitSuccess) ReportMaxBytesRefusal();
  return status;
}

}  // namespace

std::span<const Command> AllCommands() { return kCommands; }
std::span<const OptionSpec> GlobalOptions() { return kGlobalOptions; }

// The usage line follows only when `command` is a name in the table. Returning the status lets a
// caller report and return in one statement.
int UsageError(std::string_view command, const std::string& text) {
  std::fprintf(stderr, "dibtool %.*s: %s\n", static_cast<int>(command.size()), command.data(), text.c_str());
  for (const Command& known : kCommands)
    if (known.name == command)
      std::fprintf(stderr, "usage: %s\n(dibtool %s --help tells more)\n", UsageLine(known).c_str(),
                   std::string(command).c_str());
  return kExitUsage;
}

int RunCommandLine(std::span<const std::string> given) {
  // The caller's span is read-only, and taking options out needs a list that can shrink.
  std::vector<std::string> arguments(given.begin(), given.end());
  // Must come first: in "--max-pixels 5 info a.bmp" the command becomes args[0] only once the
  // option is gone. A bad global option therefore ends the run even where --help is given.
  if (!TakeGlobalOptions(arguments)) return kExitUsage;
  // Views `arguments`, which must not change size from here on.
  const std::span<const std::string> args(arguments);
  // Also reached when only global options were given.
  if (args.empty()) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  // Only the first argument counts here; "info --help" goes on to RunCommand.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(stdout);
    return kExitSuccess;
  }
  if (args[0] == "--version") {
    std::printf("dibtool %s\n", QUARLE_VERSION);
    return kExitSuccess;
  }
  for (const Command& command : kCommands)
    if (args[0] == command.name) return RunCommand(command, args.subspan(1));
  std::string names;
  for (const Command& command : kCommands) names += (names.empty() ? "" : ", ") + std::string(command.name);
  std::fprintf(stderr, "dibtool: unknown command '%s'; the commands are %s (dibtool --help tells more)\n",
               args[0].c_str(), names.c_str());
  return kExitUsage;
}

}  // namespace dibtool
