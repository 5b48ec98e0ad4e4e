// The host of each run is the first row of the table that applies to its options.
#include "app/host_table.h"

#include <gtest/gtest.h>

#include <set>

namespace app {
namespace {

bool OnWayland() { return true; }

std::string_view ChosenFor(std::vector<std::string> args, bool on_wayland) {
  const ParsedOptions parsed = ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  const std::string tail = CommandTail(parsed.options);
  return ChooseHost({parsed.options, tail, on_wayland ? OnWayland : nullptr}).name;
}

TEST(HostTable, EachCombinationOfOptionsGetsItsHost) {
  const std::vector<std::pair<std::vector<std::string>, std::string_view>> cases = {
      {{"--headless", "/s"}, "headless"},
      {{"--headless", "/c"}, "headless"},
      {{"--headless"}, "headless"},
      {{"/s"}, "sdl-full-screen"},
      {{"-S"}, "sdl-full-screen"},
      {{"--screen", "800x600", "/s"}, "sdl-full-screen"},
      {{"--desktop", "/s"}, "sdl-full-screen"},  // the saver has no dialogs to place
      {{"--window", "/s"}, "sdl-window"},
      {{"--window", "--scale", "2", "s"}, "sdl-window"},
      {{"/c"}, "sdl-own-windows"},
      {{}, "sdl-own-windows"},
      {{"neither"}, "sdl-own-windows"},
      {{"--window", "/c"}, "sdl-own-windows"},  // --window is the saver's
      {{"--desktop", "/c"}, "sdl-window"},
      {{"--desktop"}, "sdl-window"},
      {{"-root"}, "sdl-hosted"},
      {{"--root", "/s"}, "sdl-hosted"},
      {{"-window-id", "0x40001b", "--speed", "20"}, "sdl-hosted"},
  };
  // On a Wayland compositor every run on the display has the Wayland host, but a daemon's.
  const std::vector<std::pair<std::vector<std::string>, std::string_view>> wayland_cases = {
      {{"--headless", "/s"}, "headless"}, {{"/s"}, "wayland"},
      {{"--window", "/s"}, "wayland"},    {{"/c"}, "wayland"},
      {{"--desktop"}, "wayland"},         {{}, "wayland"},
      {{"-root"}, "sdl-hosted"},          {{"-window-id", "0x40001b"}, "sdl-hosted"},
  };
  std::set<std::string_view> chosen;
  for (const bool on_wayland : {false, true})
    for (const auto& [args, host] : on_wayland ? wayland_cases : cases) {
      std::string line = on_wayland ? "on Wayland: " : "";
      for (const std::string& arg : args) line += arg + " ";
      EXPECT_EQ(ChosenFor(args, on_wayland), host) << line;
      chosen.insert(host);
    }
  std::set<std::string_view> rows;
  for (const HostRow& row : HostTable()) {
    EXPECT_TRUE(rows.insert(row.name).second) << row.name << " names two rows";
    EXPECT_TRUE(chosen.contains(row.name)) << row.name << " is chosen by none of the cases";
  }
}

}  // namespace
}  // namespace app
