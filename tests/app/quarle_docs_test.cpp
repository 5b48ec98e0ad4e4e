// The manual page, the XScreenSaver settings and the README tell of the options and the
// settings that quarle's tables hold, each of them and no other, with the same defaults.
#include <gtest/gtest.h>

#include <regex>

#include "app/options.h"
#include "app/saver_options.h"
#include "saver/settings_schema.h"
#include "tests/support/man_page.h"

namespace {

using testing_support::SourceFile;

std::string WithArgument(std::string_view name, std::string_view argument) {
  return std::string(name) + (argument.empty() ? "" : " " + std::string(argument));
}

// Each setting's one-run options, as "--speed MS", "--sound" and "--no-sound".
std::set<std::string> SettingOptions() {
  std::set<std::string> options;
  for (const SAVERSETTING& setting : aSaverSettings) {
    if (setting.lpszOption == nullptr) continue;
    const std::string option = setting.lpszOption;
    if (setting.nKind == SETTING_FLAG) {
      options.insert({option, "--no-" + option.substr(2)});
    } else {
      options.insert(WithArgument(option, setting.lpszArgument));
    }
  }
  return options;
}

TEST(QuarleDocsTest, TheManPageListsEveryOptionOfTheTables) {
  const auto listed = testing_support::ManPageOptions(SourceFile("packaging/quarle.1"), "OPTIONS");
  std::set<std::string> program, hosted;
  for (const app::ProgramOption& option : app::ProgramOptions())
    program.insert(WithArgument(option.name, option.argument));
  for (const app::HostedOption& option : app::HostedOptions()) {
    hosted.insert(WithArgument(option.name, option.argument));
    hosted.insert(WithArgument(option.name.substr(1), option.argument));  // with one dash, as daemons give it
  }
  const std::map<std::string, std::set<std::string>> expected = {
      {"The program", program}, {"The window a daemon hands over", hosted}, {"Settings of one run", SettingOptions()}};
  EXPECT_EQ(listed, expected);
}

// Each option with a range, and each setting's number, has that range in its item.
TEST(QuarleDocsTest, TheManPageGivesTheRangesOfTheTables) {
  const std::string page = SourceFile("packaging/quarle.1");
  const auto item = [&](std::string_view name) {
    std::string roff;
    for (const char c : name) roff += c == '-' ? "\\-" : std::string(1, c);
    const std::size_t at = page.find(" " + roff + " ");
    return at == std::string::npos ? std::string() : page.substr(at, page.find("\n.TP", at) - at);
  };
  const auto roff_range = [](long low, long high) {
    return (low < 0 ? "\\-" + std::to_string(-low) : std::to_string(low)) + " to " + std::to_string(high);
  };
  for (const app::ProgramOption& option : app::ProgramOptions()) {
    if (option.high == 0) continue;
    EXPECT_NE(item(option.name).find(roff_range(option.low, option.high)), std::string::npos) << option.name;
  }
  for (const SAVERSETTING& setting : aSaverSettings) {
    if (setting.nKind != SETTING_UNSIGNED && setting.nKind != SETTING_SIGNED) continue;
    EXPECT_NE(item(setting.lpszOption).find(roff_range(setting.lLow, setting.lHigh)), std::string::npos)
        << setting.lpszOption;
  }
}

TEST(QuarleDocsTest, TheManPageTellsEveryExitStatus) {
  const std::string page = SourceFile("packaging/quarle.1");
  const std::string statuses = page.substr(page.find(".SH EXIT STATUS"));
  for (const char* status : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "\n.B 124\n", "\n.B 125\n", "\n.B 128+\\fIN\\fR\n"})
    EXPECT_NE(statuses.find(status), std::string::npos) << status;
  for (const char* name : {"XSCREENSAVER_WINDOW", "QUARLE_WINDIR", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "control.ini",
                           "control.ini.lock", "quarle\\-saver.lock"})
    EXPECT_NE(page.find(name), std::string::npos) << name;
}

// XScreenSaver's widgets: each number's default is the setting's, its range within the
// setting's; each boolean turns off a setting that is on by default; every setting with an
// option has its widget.
TEST(QuarleDocsTest, TheXScreenSaverSettingsKeepToTheSettingsTable) {
  const std::string xml = SourceFile("packaging/quarle.xml");
  std::set<std::string> widgets;
  const std::regex number(R"re(<number[^>]*arg="(--[a-z]+) %"[^>]*low="(-?\d+)" high="(-?\d+)" default="(-?\d+)")re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), number); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const SAVERSETTING* found = nullptr;
    for (const SAVERSETTING& setting : aSaverSettings)
      if (setting.lpszOption != nullptr && m[1] == setting.lpszOption) found = &setting;
    ASSERT_NE(found, nullptr) << m[1];
    widgets.insert(m[1]);
    EXPECT_EQ(std::stol(m[4]), SettingDefaultValue(found)) << m[1];
    EXPECT_GE(std::stol(m[2]), found->lLow) << m[1];
    EXPECT_LE(std::stol(m[3]), found->lHigh) << m[1];
  }
  const std::regex boolean(R"re(<boolean[^>]*arg-unset="--no-([a-z]+)")re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), boolean); it != std::sregex_iterator(); ++it) {
    const std::string option = "--" + (*it)[1].str();
    for (const SAVERSETTING& setting : aSaverSettings)
      if (setting.lpszOption != nullptr && option == setting.lpszOption) {
        EXPECT_EQ(setting.nKind, SETTING_FLAG);
        EXPECT_NE(setting.wDefault, 0) << option << " is on unless the widget turns it off";
        widgets.insert(option);
      }
  }
  if (xml.find("<file id=\"image\" _label=\"Image (BMP)\" arg=\"--image %\"/>") != std::string::npos)
    widgets.insert("--image");
  std::set<std::string> options;
  for (const SAVERSETTING& setting : aSaverSettings)
    if (setting.lpszOption != nullptr) options.insert(setting.lpszOption);
  EXPECT_EQ(widgets, options);
}

// The README's table of control.ini's keys, in the saver's order, with the table's defaults.
TEST(QuarleDocsTest, TheReadmesSettingsTableIsTheSettingsTable) {
  const std::string readme = SourceFile("README.md");
  std::size_t at = readme.find("| key | default | meaning |");
  ASSERT_NE(at, std::string::npos);
  for (const SAVERSETTING& setting : aSaverSettings) {
    std::string value = std::to_string(setting.wDefault);
    if (setting.nKind == SETTING_SIGNED && SettingDefaultValue(&setting) < 0)
      value += " (" + std::to_string(SettingDefaultValue(&setting)) + ")";
    if (setting.nKind == SETTING_TEXT) value = "empty";
    const std::string row = "\n| `" + std::string(setting.lpszKey) + "` | " + value + " | ";
    const std::size_t found = readme.find(row, at);
    EXPECT_NE(found, std::string::npos) << row;
    if (found != std::string::npos) at = found;
  }
  for (const std::string& option : SettingOptions())
    EXPECT_NE(readme.find("`" + option + "`"), std::string::npos) << option;
  for (const app::ProgramOption& option : app::ProgramOptions())
    EXPECT_NE(readme.find("`" + WithArgument(option.name, option.argument) + "`"), std::string::npos) << option.name;
}

}  // namespace
