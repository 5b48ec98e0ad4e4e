// The quarle program itself, started as a user or the desktop starts it.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/tool_run.h"

namespace {

class QuarleProgramTest : public testing_support::PlatformTest {
 protected:
  testing_support::ToolRun quarle(const std::string& args) const {
    return testing_support::RunTool(QUARLE_PATH, args, scratch() / "stderr.txt");
  }
};

TEST_F(QuarleProgramTest, TheSaverWithoutAnImageEndsOnceNothingIsLeftToHappen) {
  const auto trace = scratch() / "trace.jsonl";
  const testing_support::ToolRun run =
      quarle("--headless --screen 320x200 --until 1000 --windir " + (scratch() / "windows").string() + " --trace " +
             trace.string() + " /s");
  EXPECT_EQ(run.status, 125) << "no image, no timer, no input";
  EXPECT_EQ(run.err, "");
  const std::string events = testing_support::ReadFileBytes(trace);
  EXPECT_EQ(events.rfind("{\"t\": 0, \"ev\": \"start\", \"tail\": \"/s\", \"screen\": [320, 200]}\n", 0), 0u);
  EXPECT_NE(events.find("\"ev\": \"box\""), std::string::npos) << "the notice that no image is chosen";
  EXPECT_NE(events.find("{\"t\": 0, \"ev\": \"end\", \"reason\": \"nothing left to happen\", \"code\": 125}\n"),
            std::string::npos)
      << events;
  EXPECT_NE(events.find("{\"t\": 0, \"ev\": \"exit\", \"code\": 125}\n"), std::string::npos);
}

TEST_F(QuarleProgramTest, WrongUsageGivesStatusTwo) {
  const testing_support::ToolRun run = quarle("--until 5 /s");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quarle: --until needs --headless\nTry 'quarle --help'.\n");
  const testing_support::ToolRun unknown = quarle("--fullscreen /s");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "quarle: unknown option '--fullscreen'\nTry 'quarle --help'.\n");
  EXPECT_EQ(unknown.out, "");
}

TEST_F(QuarleProgramTest, HelpAndVersionGoToStandardOutput) {
  const testing_support::ToolRun help = quarle("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: quarle [OPTION]... [--] [COMMAND TAIL]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const testing_support::ToolRun version = quarle("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("quarle [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST_F(QuarleProgramTest, AnUnknownSwitchSaysItOpensTheConfigurationDialog) {
  const testing_support::ToolRun run = quarle("--headless --until 1000 --windir " + (scratch() / "windows").string() + " /x");
  EXPECT_EQ(run.err, "quarle: '/x' is neither /s (the saver) nor /c: opening the configuration dialog\n");
}

}  // namespace
