#include "app/options.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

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
  EXPECT_EQ(o.display, "") << "true colour by default";
  EXPECT_EQ(Parse({"--display", "vga256", "--headless"}).options.display, "vga256");
  EXPECT_EQ(Parse({"--display", "vga16", "/s"}).options.display, "vga16");
  EXPECT_EQ(Parse({"--display=truecolor", "-root"}).options.display, "truecolor");
}

TEST(Options, TheTailStartsAtTheFirstArgumentThatIsNoOption) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // Once the tail has begun, even a known option belongs to it, as in "/s --headless". A "--" ends
  // the options and is itself dropped. The tail is joined with single blanks and keeps empty
  // arguments, so "/s", "" and "5" give "/s  5" with two blanks.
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
      {{"--display", "vga8"}, "--display wants truecolor, vga256 or vga16, not 'vga8'"},
      {{"--display", "VGA256"}, "--display wants truecolor"},
      {{"--display"}, "--display wants a value"},
  };
  for (const auto& [args, message] : cases) {
    const ParsedOptions parsed = Parse(args);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << args[0] << ": " << parsed.error;
  }
}

// Every row of the table is reached by the parser, in both spellings, and is in --help: a
// row added to the table needs no other code to work, and a sample here to be tried.
TEST(Options, EveryRowOfTheTableParsesAndIsInTheHelp) {
  struct Sample {
    std::string value;  // empty for a flag
    bool headless;      // the option needs --headless beside it
  };
  const std::map<std::string_view, Sample> samples = {
      {"--headless", {"", false}},     {"--screen", {"800x600", false}},  {"--window", {"", false}},
      {"--desktop", {"", false}},      {"--scale", {"2", false}},         {"--windir", {"dir", false}},
      {"--script", {"in.txt", true}},  {"--snapshot", {"5:a.png", true}}, {"--until", {"10", true}},
      {"--trace", {"t.jsonl", false}}, {"--module-info", {"", false}},    {"--help", {"", false}},
      {"--version", {"", false}},      {"--display", {"vga256", false}},
  };
  const std::string usage = Usage();
  std::set<std::string_view> rows;
  for (const ProgramOption& option : ProgramOptions()) {
    const std::string name(option.name);
    rows.insert(option.name);
    EXPECT_EQ(option.argument.empty(), option.flag != nullptr) << name << ": a flag, and only a flag, sets a member";
    EXPECT_EQ(option.argument.empty(), option.apply == nullptr) << name << ": an option with a value applies it";
    const auto sample = samples.find(option.name);
    if (sample == samples.end()) {
      ADD_FAILURE() << name << " has no sample value here";
      continue;
    }
    const std::vector<std::string> context =
        sample->second.headless ? std::vector<std::string>{"--headless"} : std::vector<std::string>{};
    const Options without = Parse(context).options;
    std::vector<std::string> apart = context, joined = context;
    apart.push_back(name);
    joined.push_back(option.argument.empty() ? name : name + "=" + sample->second.value);
    if (!option.argument.empty()) apart.push_back(sample->second.value);
    const ParsedOptions parsed = Parse(apart);
    ASSERT_EQ(parsed.error, "") << name;
    EXPECT_NE(parsed.options, without) << name << " changed nothing";
    EXPECT_EQ(Parse(joined).options, parsed.options) << name << " given with '='";
    EXPECT_TRUE(parsed.options.tail.empty()) << name << " left its value in the tail";
    if (option.argument.empty()) {
      EXPECT_EQ(Parse({name + "=1"}).error, name + " takes no value");
    } else {
      EXPECT_EQ(Parse({name}).error, name + " wants a value");
    }
    const std::string line = "\n  " + name + (option.argument.empty() ? "" : " " + std::string(option.argument)) + " ";
    EXPECT_NE(usage.find(line), std::string::npos) << name << " is not in --help";
    const std::string_view first_help_line = option.help.substr(0, option.help.find('\n'));
    EXPECT_NE(usage.find(first_help_line), std::string::npos) << name << "'s help is not in --help";
  }
  for (const auto& [name, sample] : samples) EXPECT_TRUE(rows.contains(name)) << name << " is no row of the table";
}

TEST(Options, SaverTailsAreTheThreeSpellingsInEitherCase) {
  for (const char* tail : {"/s", "/S", "-s", "-S", "s", "S"}) EXPECT_TRUE(IsSaverTail(tail)) << tail;
  // The tail must match whole: a trailing blank or a further argument makes it something other
  // than a saver request.
  for (const char* tail : {"", "/c", "/s ", "/s 5", "ss", "/p", "\\s", "/", "s/"})
    EXPECT_FALSE(IsSaverTail(tail)) << tail;
}

TEST(Options, ConfigureTailsAreTheThreeSpellingsInEitherCase) {
  for (const char* tail : {"/c", "/C", "-c", "-C", "c", "C"}) EXPECT_TRUE(IsConfigureTail(tail)) << tail;
  // A leading blank counts too, as does a doubled dash: nothing is trimmed before the comparison.
  for (const char* tail : {"", "/s", "/c ", " /c", "/c 5", "cc", "/cs", "--c", "#"})
    EXPECT_FALSE(IsConfigureTail(tail)) << tail;
}

TEST(Options, HelpAndVersionAreFlags) {
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_FALSE(Parse({"/s"}).options.version);
  EXPECT_EQ(Parse({"--version=2"}).error, "--version takes no value");
  // Option names are matched whole, so one that merely begins with a known name is unknown.
  EXPECT_EQ(Parse({"--versions"}).error, "unknown option '--versions'");
}

}  // namespace
}  // namespace app
