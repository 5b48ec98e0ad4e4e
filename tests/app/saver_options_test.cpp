// The options that daemons and users give the saver: the window to draw into and the
// settings of one run, with one dash or two.
#include "app/saver_options.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

// Takes a vector so that the tests can pass a braced list of arguments straight in.
ParsedOptions Parse(std::vector<std::string> args) { return ParseOptions(args); }

TEST(SaverOptions, ReadsTheWindowAndEverySettingWithOneDashOrTwo) {
  // A value may start with a dash: the `-110` after `-x` is that option's value and not another
  // option. 32767 and -32768 are the two ends of a signed 16-bit number.
  const ParsedOptions parsed = Parse({"-window-id", "0x2a00007", "-image", "pic.bmp", "--speed=20", "-x", "-110", "--y",
                                      "32767", "-velocity", "-32768", "--gravity", "0", "-no-sound", "--pause"});
  ASSERT_EQ(parsed.error, "");
  const SaverOptions& saver = parsed.options.saver;
  EXPECT_FALSE(saver.root);
  EXPECT_EQ(saver.window_id, 0x2a00007u);
  EXPECT_TRUE(saver.hosted());
  // The settings are compared as a whole, so a value stored under the wrong setting shows up as
  // well as one that is lost.
  SettingOverrides expected;
  expected.image = "pic.bmp";
  expected.speed = 20;
  expected.x = -110;
  expected.y = 32767;
  expected.velocity = -32768;
  expected.gravity = 0;
  expected.sound = false;
  expected.pause = true;
  EXPECT_EQ(saver.settings, expected);
  EXPECT_TRUE(parsed.options.tail.empty());

  // A switch in its negative form is stored as false, which differs from a switch that was not
  // given. `/s` is no setting and stays in the tail.
  const ParsedOptions root = Parse({"-root", "--sound", "--no-pause", "/s"});
  ASSERT_EQ(root.error, "");
  EXPECT_TRUE(root.options.saver.root);
  EXPECT_EQ(root.options.saver.settings.sound, true);
  EXPECT_EQ(root.options.saver.settings.pause, false);
  EXPECT_EQ(root.options.tail, std::vector<std::string>{"/s"});
  // The switches of the desktop stay the command tail.
  EXPECT_EQ(Parse({"-s"}).options.tail, std::vector<std::string>{"-s"});
}

TEST(SaverOptions, WindowIdsAreDecimalOrHexadecimalAndNamesAWindow) {
  // The id is kept in 64 bits but must fit in 32: 4294967295 is taken and 4294967296, one more, is
  // refused. Zero is refused in both notations, and so is a number with something before or after
  // it, such as ` 12` or `12ab`.
  const struct {
    const char* text;
    std::optional<uint64_t> id;
  } cases[] = {
      {"12345", 12345},       {"0x1e00004", 0x1e00004}, {"0X1E00004", 0x1E00004}, {"4294967295", 0xFFFFFFFFu},
      {"0", std::nullopt},    {"0x", std::nullopt},     {"-5", std::nullopt},     {"4294967296", std::nullopt},
      {"12ab", std::nullopt}, {"", std::nullopt},       {" 12", std::nullopt},    {"0x0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowId(c.text), c.id) << '\'' << c.text << '\'';
}

TEST(SaverOptions, RefusesWhatTheSaverCannotHoldOrUse) {
  // Where `/s` follows a bad value, only that value stands in the way of a saver run, so the
  // message has to be about it. `-window-id none` shows that such a message names the option with
  // two dashes even when it was given with one. Settings are refused both without a tail and with
  // `/c`, as neither runs the saver.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--speed", "65536", "/s"}, "--speed wants a whole number from 0 to 65535, not '65536'"},
      {{"--speed", "-1", "/s"}, "--speed wants a whole number from 0 to 65535, not '-1'"},
      {{"--x", "32768", "/s"}, "--x wants a whole number from -32768 to 32767, not '32768'"},
      {{"--gravity", "3.5", "/s"}, "--gravity wants a whole number from -32768 to 32767, not '3.5'"},
      {{"--velocity", "fast", "/s"}, "--velocity wants a whole number from -32768 to 32767, not 'fast'"},
      {{"--image"}, "--image wants a value"},
      {{"--image="}, "--image wants a value"},
      {{"--sound=1", "/s"}, "--sound takes no value"},
      {{"-window-id", "none"}, "--window-id wants a window's id (decimal, or hexadecimal after 0x), not 'none'"},
      {{"--speed", "20"}, "settings on the command line are for the saver: add /s (or -root, -window-id)"},
      {{"--speed", "20", "/c"}, "settings on the command line are for the saver: add /s (or -root, -window-id)"},
      {{"-root", "/c"}, "-root and -window-id run the saver: no command tail but /s"},
      {{"-root", "--headless"}, "-root and -window-id draw into an X11 window, not with --headless"},
      {{"-window-id", "7", "--window"}, "-root and -window-id draw into a window that is there, not with --window"},
      {{"-root", "--screen", "640x480"}, "-root and -window-id take the window's size as the screen's, not --screen"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << testing::PrintToString(c.args);
}

TEST(SaverOptions, TheDaemonsVariableWinsOverTheRootWindowButNotOverAnId) {
  // A null pointer stands for a variable that is not set, and an empty string counts the same:
  // both leave window_id empty, which means the root window.
  SaverOptions root;
  root.root = true;
  EXPECT_EQ(HostedTargetOf(root, nullptr).window_id, std::nullopt) << "the root window";
  EXPECT_EQ(HostedTargetOf(root, "").window_id, std::nullopt);
  EXPECT_EQ(HostedTargetOf(root, "0x400001").window_id, 0x400001u);
  // Text that is no id gives an error and does not quietly fall back to the root window.
  EXPECT_EQ(HostedTargetOf(root, "junk").error, "XSCREENSAVER_WINDOW is 'junk', which is no window's id");
  SaverOptions id;
  // An id given as an option stays, although the variable holds another valid one.
  id.window_id = 77;
  EXPECT_EQ(HostedTargetOf(id, "0x400001").window_id, 77u);
}

}  // namespace
}  // namespace app
