#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

ParsedOptions Parse(std::vector<std::string> args) { return ParseOptions(args); }

TEST(Options, ReadsEveryOptionAndLeavesTheTail) {
  const ParsedOptions parsed =
      Parse({"--headless", "--screen", "1024x768", "--windir", "win dir", "--script=input.txt", "--snapshot",
             "100:a.png", "--snapshot", "2500:shots/b.BMP", "--until", "9000", "--trace", "t.jsonl", "/s"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.window);
  EXPECT_EQ(o.screen, (ScreenSize{1024, 768}));
  EXPECT_EQ(o.windir, "win dir");
  EXPECT_EQ(o.script, "input.txt");
  EXPECT_EQ(o.snapshots, (std::vector<SnapshotRequest>{{100, "a.png"}, {2500, "shots/b.BMP"}}));
  EXPECT_EQ(o.until_ms, 9000u);
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.tail, (std::vector<std::string>{"/s"}));
  EXPECT_FALSE(o.scale);
  EXPECT_EQ(Parse({"--scale", "3", "/c"}).options.scale, 3);
  EXPECT_EQ(Parse({"--scale=1"}).options.scale, 1);
  EXPECT_FALSE(o.desktop);
  EXPECT_TRUE(Parse({"--desktop", "/c"}).options.desktop);
}

TEST(Options, TheTailStartsAtTheFirstArgumentThatIsNoOption) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"/c"}, "/c"},
      {{"-s"}, "-s"},
      {{"--window", "/s", "--headless"}, "/s --headless"},
      {{"--", "--headless", "x"}, "--headless x"},
      {{"--window", "--"}, ""},
      {{"/s", "", "5"}, "/s  5"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    ASSERT_EQ(parsed.error, "") << c.tail;
    EXPECT_EQ(CommandTail(parsed.options), c.tail);
  }
}

TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--screen"}, "--screen wants a value"},
      {{"--windir="}, "--windir wants a value"},
      {{"--screen", "800"}, "--screen wants WIDTHxHEIGHT, each from 1 to 16384, not '800'"},
      {{"--screen", "0x600"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen", "800x-6"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen", "99999x600"}, "--screen wants WIDTHxHEIGHT"},
      {{"--headless", "--snapshot", "100"}, "--snapshot wants MS:FILE"},
      {{"--headless", "--snapshot", "soon:a.png"}, "--snapshot wants MS:FILE"},
      {{"--headless", "--snapshot", "100:a.gif"},
       "--snapshot wants MS:FILE with FILE ending in .bmp or .png, not '100:a.gif'"},
      {{"--headless", "--snapshot", "100:"}, "--snapshot wants MS:FILE"},
      {{"--headless", "--until", "-1"}, "--until wants a time in milliseconds, not '-1'"},
      {{"--headless", "--until", "1.5"}, "--until wants a time in milliseconds"},
      {{"--script", "x"}, "--script needs --headless"},
      {{"--snapshot", "1:a.png"}, "--snapshot needs --headless"},
      {{"--until", "5"}, "--until needs --headless"},
      {{"--headless", "--window"}, "--window is for the SDL host, not with --headless"},
      {{"--headless", "--desktop"}, "--desktop is for the SDL host, not with --headless"},
      {{"--desktop=1"}, "--desktop takes no value"},
      {{"-root", "--desktop"}, "-root and -window-id draw into a window that is there, not with --desktop"},
      {{"--scale", "0"}, "--scale wants a whole number from 1 to 8, not '0'"},
      {{"--scale", "9"}, "--scale wants a whole number from 1 to 8, not '9'"},
      {{"--scale", "1.5"}, "--scale wants a whole number from 1 to 8"},
      {{"--scale"}, "--scale wants a value"},
      {{"--headless", "--scale", "2"}, "--scale is for the SDL host, not with --headless"},
  };
  for (const auto& [args, message] : cases) {
    const ParsedOptions parsed = Parse(args);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << args[0] << ": " << parsed.error;
  }
}

TEST(Options, SaverTailsAreTheThreeSpellingsInEitherCase) {
  for (const char* tail : {"/s", "/S", "-s", "-S", "s", "S"}) EXPECT_TRUE(IsSaverTail(tail)) << tail;
  for (const char* tail : {"", "/c", "/s ", "/s 5", "ss", "/p", "\\s", "/", "s/"})
    EXPECT_FALSE(IsSaverTail(tail)) << tail;
}

TEST(Options, ConfigureTailsAreTheThreeSpellingsInEitherCase) {
  for (const char* tail : {"/c", "/C", "-c", "-C", "c", "C"}) EXPECT_TRUE(IsConfigureTail(tail)) << tail;
  for (const char* tail : {"", "/s", "/c ", " /c", "/c 5", "cc", "/cs", "--c", "#"})
    EXPECT_FALSE(IsConfigureTail(tail)) << tail;
}

TEST(Options, HelpAndVersionAreFlags) {
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_FALSE(Parse({"/s"}).options.version);
  EXPECT_EQ(Parse({"--version=2"}).error, "--version takes no value");
  EXPECT_EQ(Parse({"--versions"}).error, "unknown option '--versions'");
}

}  // namespace
}  // namespace app
