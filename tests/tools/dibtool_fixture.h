// dibtool run as its users run it, with its output, warnings and exit status.
#pragma once

#include <string>

#include "tests/support/tool_run.h"

namespace testing_support {

class DibtoolTest : public PlatformTest {
 protected:
  ToolRun dibtool(const std::string& args) const { return RunTool(DIBTOOL_PATH, args, scratch() / "stderr.txt"); }
  static std::string corpus(const std::string& name) { return CorpusFile("bmp/" + name + ".bmp").string(); }
};

}  // namespace testing_support
