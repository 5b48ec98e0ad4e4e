// An Xorg of the test's own on the dummy video driver, with several monitors side by side:
// the desktop that a machine with more than one display gives, its root window plain white.
// Xorg runs only as root; it takes no virtual terminal and no input device of the machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/screen/saver_picture.h"
#include "tests/screen/x_server.h"

namespace screen_test {

struct MonitorSize {
  int width = 0;
  int height = 0;
};

class XorgDummyServer {
 public:
  // Starts the server with its files in `folder` and lays the monitors out from left to
  // right, their tops in line, the first one primary. error() tells what went wrong, if
  // anything did.
  XorgDummyServer(const std::vector<MonitorSize>& monitors, const std::filesystem::path& folder);

  const std::string& display() const;  // empty when the server did not start
  const std::string& error() const { return error_; }
  // Where each monitor lies on the desktop.
  const std::vector<Box>& monitors() const { return monitors_; }

 private:
  bool lay_out(const std::vector<MonitorSize>& monitors, const std::filesystem::path& folder);

  std::optional<XServer> server_;
  std::vector<Box> monitors_;
  std::string error_;
};

}  // namespace screen_test
