// A program of the project run as its users run it: its output, what it wrote to standard
// error, and its exit status.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/test_environment.h"

namespace testing_support {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs `program args` through the shell; standard error goes through `err_file`.
inline ToolRun RunTool(const std::string& program, const std::string& args, const std::filesystem::path& err_file) {
  const std::string command = program + " " + args + " 2>" + err_file.string();
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> chunk;
  while (const size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  return {WEXITSTATUS(status), out, ReadFileBytes(err_file)};
}

}  // namespace testing_support
