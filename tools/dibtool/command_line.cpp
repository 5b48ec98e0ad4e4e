// dibtool's command line: the command named first, run with the arguments behind it.
#include <cstdio>

#include "quarle_version.h"
#include "tools/dibtool/commands.h"

namespace dibtool {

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

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: dibtool COMMAND [ARG]...\n\ncommands:\n");
  for (const auto& command : AllCommands())
    std::fprintf(out, "  %-7s %-31s %s\n", command.name, command.usage, command.summary);
  std::fprintf(out,
               "  --help, --version\n\n"
               "A FILE, IN or OUT of - is standard input or output (render writes BMP there).\n"
               "Warnings of the library go to standard error. Exit status: 0 success,\n"
               "1 the library refused the file or it could not be read or written, 2 wrong usage.\n");
}

}  // namespace

int RunCommandLine(std::span<const std::string> args) {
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
    if (status == kExitUsage) std::fprintf(stderr, "usage: dibtool %s %s\n", command.name, command.usage);
    return status;
  }
  std::fprintf(stderr, "dibtool: unknown command '%s'\n", args[0].c_str());
  PrintUsage(stderr);
  return kExitUsage;
}

}  // namespace dibtool
