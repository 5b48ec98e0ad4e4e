// The program's entry: which mode each command tail selects.
#include <gtest/gtest.h>

#include "shell/skeleton.h"

namespace {

TEST(ScreenSaverModeTest, TheWholeTailSelectsTheMode) {
  struct Case {
    const char* tail;
    INT mode;
  };
  const Case cases[] = {
      {"/s", MODE_SAVER},
      {"-s", MODE_SAVER},
      {"s", MODE_SAVER},
      {"/S", MODE_SAVER},
      {"-S", MODE_SAVER},
      {"S", MODE_SAVER},
      {"/c", MODE_CONFIGURE_OWNED},
      {"-c", MODE_CONFIGURE_OWNED},
      {"c", MODE_CONFIGURE_OWNED},
      {"/C", MODE_CONFIGURE_OWNED},
      {"", MODE_CONFIGURE},
      {"/s ", MODE_CONFIGURE},
      {" /s", MODE_CONFIGURE},
      {"/s 1234", MODE_CONFIGURE},
      {"/c:1234", MODE_CONFIGURE},
      {"/p", MODE_CONFIGURE},
      {"/a", MODE_CONFIGURE},
      {"ss", MODE_CONFIGURE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenSaverMode(c.tail), c.mode) << '"' << c.tail << '"';
  }
}

}  // namespace
