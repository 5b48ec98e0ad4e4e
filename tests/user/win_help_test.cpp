// WinHelp on a platform without a help system: every request reports failure.
#include <gtest/gtest.h>

#include "win16/user.h"

namespace {

TEST(WinHelpTest, WithoutAHelpSystemEveryRequestGivesZero) {
  for (const UINT command : {HELP_CONTEXT, HELP_QUIT}) {
    EXPECT_EQ(WinHelp(0, "", command, 0), FALSE) << command;
    EXPECT_EQ(WinHelp(0, "quarle.hlp", command, 42), FALSE) << command;
  }
}

}  // namespace
