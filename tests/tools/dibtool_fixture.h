// dibtool run as its users run it, with its output, warnings and exit status.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/test_environment.h"

namespace testing_support {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class DibtoolTest : public PlatformTest {
 protected:
  ToolRun dibtool(const std::string& args) const {
    const auto err_file = scratch() / "stderr.txt";
    const std::string command = std::string(DIBTOOL_PATH) + " " + args + " 2>" + err_file.string();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> chunk;
    while (const size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out, ReadFileBytes(err_file)};
  }
  static std::string corpus(const std::string& name) { return CorpusFile("bmp/" + name + ".bmp").string(); }
};

}  // namespace testing_support
