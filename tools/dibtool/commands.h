// dibtool's commands. Each takes the arguments behind its name and gives the exit status.
#pragma once

#include <span>
#include <string>

namespace dibtool {

constexpr int kExitSuccess = 0;
constexpr int kExitRefused = 1;  // the library refused the file, or it could not be read or written
constexpr int kExitUsage = 2;

struct Command {
  const char* name;
  const char* usage;  // the arguments, as --help shows them
  const char* summary;
  int (*run)(std::span<const std::string> args);
};

std::span<const Command> AllCommands();

// Runs the command line without the program's name, on the installed host; gives the exit
// status, after the usage text when the command line is wrong.
int RunCommandLine(std::span<const std::string> args);

int RunInfo(std::span<const std::string> args);
int RunCheck(std::span<const std::string> args);
int RunCopy(std::span<const std::string> args);
int RunExpand(std::span<const std::string> args);
int RunCrop(std::span<const std::string> args);
int RunConvert(std::span<const std::string> args);
int RunRender(std::span<const std::string> args);
int RunQuantize(std::span<const std::string> args);

}  // namespace dibtool
