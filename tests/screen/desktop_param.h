// A desktop as a screen test's parameter: a window manager (or "none") at a screen size.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace screen_test {

struct Desktop {
  std::string window_manager;
  int width;
  int height;
};

inline void PrintTo(const Desktop& desktop, std::ostream* out) {
  *out << desktop.window_manager << " at " << desktop.width << "x" << desktop.height;
}

inline std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) {
  return info.param.window_manager + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace screen_test
