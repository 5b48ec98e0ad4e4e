// dibtool's command line: the command named first, run with the arguments behind it.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "quarle_version.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {

// Both the dispatch in RunCommandLine and the help text read this one list, so an entry added here
// can be run and is listed at once. The array is static, so the returned span stays valid after
// the call.
std::span<const Command> AllCommands() {
  static const Command commands[] = {
      {"info", "FILE", "print the stored header, colour table, block size and bytes missing as JSON", RunInfo},
      {"check", "FILE", "print whether the file is a BMP file the library accepts", RunCheck},
      {"copy", "IN OUT", "write a byte-for-byte copy of the image", RunCopy},
      {"expand", "IN OUT", "write a run-length compressed image uncompressed", RunExpand},
      {"crop", "IN OUT X Y W H", "write the W x H rectangle at X, Y (from the bottom left)", RunCrop},
      {"convert", "IN OUT --bpp N [--rle8|--rle4]", "write the image after a device bitmap, at N bits (0: its own)",
       RunConvert},
      {"render", "IN OUT [--stretch WxH]",
       "draw IN onto a 24-bit image, as the library draws it, into OUT (.bmp or .png)", RunRender},
      {"quantize", "IN OUT [--colors N] [--plain] [--dither]",
       "write IN reduced by median cut to at most N colours (2 to 256, default 256), 8-bit", RunQuantize},
  };
  return commands;
}

namespace {

// The caller picks the stream: help that was asked for goes to standard output, help after a
// mistake to standard error.
void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: dibtool COMMAND [ARG]...\n\ncommands:\n");
  for (const auto& command : AllCommands())
    std::fprintf(out, "  %-7s %-31s %s\n", command.name, command.usage, command.summary);
  std::fprintf(out,
               "  --help, --version\n\n"
               "Before or after any command, --max-pixels N refuses an image of more than N pixels\n"
               "(default %llu) before anything is allocated for it.\n"
               "A FILE, IN or OUT of - is standard input or output (render writes BMP there).\n"
               "OUT appears whole or not at all: an existing file stays as it was when writing fails.\n"
               "Warnings of the library go to standard error. Exit status: 0 success,\n"
               "1 the library refused the file or it could not be read or written, 2 wrong usage.\n",
               static_cast<unsigned long long>(kDefaultMaxPixels));
}

// Takes "--max-pixels N" out of the arguments, wherever it stands; false after saying what
// is wrong with it.
bool TakeMaxPixels(std::vector<std::string>& args) {
  // The default is set first, so a limit left by an earlier call in the same process does not
  // carry over.
  SetMaxPixels(kDefaultMaxPixels);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--max-pixels") continue;
    uint64_t pixels = 0;
    // A missing value becomes an empty string, which from_chars rejects like any other text that
    // is not a number.
    const std::string value = i + 1 < args.size() ? args[i + 1] : "";
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    // The end check refuses trailing text: 100x parses as 100 but stops before the x. A minus sign
    // or a number beyond 64 bits already fails in from_chars.
    if (error != std::errc{} || end != value.data() + value.size() || pixels == 0) {
      std::fprintf(stderr, "dibtool: --max-pixels takes a whole number of pixels from 1 up\n");
      return false;
    }
    SetMaxPixels(pixels);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    // Erasing moves the next argument to index i, so i steps back before the loop's increment; at
    // 0 it wraps round and the increment restores 0. A repeated option is thus found too, and the
    // last value holds.
    --i;
  }
  return true;
}

}  // namespace

int RunCommandLine(std::span<const std::string> given) {
  std::vector<std::string> arguments(given.begin(), given.end());
  if (!TakeMaxPixels(arguments)) return kExitUsage;
  // The view is taken only after the option is out, since erasing changes the vector's size.
  const std::span<const std::string> args(arguments);
  if (args.empty()) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(stdout);
    return kExitSuccess;
  }
  if (args[0] == "--version") {
    std::printf("dibtool %s\n", QUARLE_VERSION);
    return kExitSuccess;
  }
  for (const auto& command : AllCommands()) {
    if (args[0] != command.name) continue;
    const int status = command.run(args.subspan(1));
    // A command returns kExitUsage without printing its own usage line, so it is printed here,
    // after whatever reason the command gave.
    if (status == kExitUsage) std::fprintf(stderr, "usage: dibtool %s %s\n", command.name, command.usage);
    return status;
  }
  std::fprintf(stderr, "dibtool: unknown command '%s'\n", args[0].c_str());
  PrintUsage(stderr);
  return kExitUsage;
}

}  // namespace dibtool
