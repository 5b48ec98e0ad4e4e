// dibtool's commands. Each takes the arguments behind its name and gives the exit status.
#pragma once

#include <span>
#include <string>

namespace dibtool {

constexpr int kExitSuccess = 0;
constexpr int kExitRefused = 1;  // the library refused the file
constexpr int kExitUsage = 2;

struct Command {
  const char* name;
  const char* usage;  // the arguments, as --help shows them
  const char* summary;
  int (*run)(std::span<const std::string> args);
};

std::span<const Command> AllCommands();

// The library speaks Windows-1252; command-line paths arrive in UTF-8.
std::string LibraryPath(const std::string& utf8_path);

int RunInfo(std::span<const std::string> args);
int RunCheck(std::span<const std::string> args);
int RunCopy(std::span<const std::string> args);
int RunExpand(std::span<const std::string> args);
int RunCrop(std::span<const std::string> args);
int RunConvert(std::span<const std::string> args);
int RunRender(std::span<const std::string> args);

}  // namespace dibtool
