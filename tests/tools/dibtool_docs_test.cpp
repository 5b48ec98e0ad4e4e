// The manual page and the README tell of the options that dibtool's table holds, each of
// them, and of no other.
#include <gtest/gtest.h>

#include "tests/support/man_page.h"
#include "tools/dibtool/commands.h"

namespace {

std::set<std::string> TableOptions(std::span<const dibtool::OptionSpec> options) {
  std::set<std::string> names;
  // An option that takes an argument becomes "name argument", one without just its name: the form
  // in which the entries of the manual page are compared.
  for (const dibtool::OptionSpec& option : options)
    names.insert(std::string(option.name) + (option.argument.empty() ? "" : " " + std::string(option.argument)));
  return names;
}

TEST(DibtoolDocsTest, TheManPageListsTheOptionsOfEachCommandAsTheTableHoldsThem) {
  const auto listed = testing_support::ManPageOptions(testing_support::SourceFile("packaging/dibtool.1"), "OPTIONS");
  std::set<std::string> sections;
  for (const dibtool::Command& command : dibtool::AllCommands()) {
    const std::string name(command.name);
    // Such a command is not entered in `sections` either, so a section for it in the manual page
    // fails in the last loop.
    if (command.options.empty()) continue;
    sections.insert(name);
    // A command without a section compares as an empty set and is reported by name; at() alone
    // would throw and end the loop there.
    EXPECT_EQ(listed.count(name) ? listed.at(name) : std::set<std::string>{}, TableOptions(command.options)) << name;
  }
  std::set<std::string> everywhere = TableOptions(dibtool::GlobalOptions());
  // These three are added here by hand to what the table of global options gives.
  everywhere.insert({"-h", "--help", "--version"});
  EXPECT_EQ(listed.at("before or after any command"), everywhere);
  sections.insert("before or after any command");
  // The other direction: the loop above finds commands missing from the page, this one sections
  // that belong to no command.
  for (const auto& [section, options] : listed) EXPECT_TRUE(sections.count(section)) << "no such command: " << section;
}

TEST(DibtoolDocsTest, TheReadmeShowsEachCommandsUsageAsTheTableMakesIt) {
  const std::string readme = testing_support::SourceFile("README.md");
  for (const dibtool::Command& command : dibtool::AllCommands()) {
    const std::string usage =
        "dibtool " + std::string(command.name) + " " + dibtool::UsageOf(command.operands, command.options);
    // The newline and the blank around the usage make it start a line and end at a word's end, so
    // a longer option name in the README does not pass for a shorter one.
    EXPECT_NE(readme.find("\n" + usage + " "), std::string::npos) << usage;
  }
}

}  // namespace
