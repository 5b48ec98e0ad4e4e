// dibtool's commands. Each takes the arguments behind its name, checked against its table,
// and gives the exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/dibtool/option_table.h"

namespace dibtool {

constexpr int kExitSuccess = 0;
constexpr int kExitRefused = 1;  // the library refused the file, or it could not be read or written
constexpr int kExitUsage = 2;

struct Command {
  std::string_view name;
  std::span<const std::string_view> operands;
  std::span<const OptionSpec> options;
  std::string_view summary;
  int (*run)(const Arguments& args);
};

std::span<const Command> AllCommands();
// The options that stand before or after any command.
std::span<const OptionSpec> GlobalOptions();

// Runs the command line without the program's name, on the installed host; gives the exit
// status, after the usage text when the command line is wrong.
int RunCommandLine(std::span<const std::string> args);

// "dibtool COMMAND: TEXT" on standard error, for a usage error that a command finds in
// arguments its table lets through; gives kExitUsage.
int UsageError(std::string_view command, const std::string& text);

int RunInfo(const Arguments& args);
int RunCheck(const Arguments& args);
int RunCopy(const Arguments& args);
int RunExpand(const Arguments& args);
int RunCrop(const Arguments& args);
int RunConvert(const Arguments& args);
int RunRender(const Arguments& args);
int RunQuantize(const Arguments& args);

}  // namespace dibtool
