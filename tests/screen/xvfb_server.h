// An Xvfb of the test's own, its desktop plain white.
#pragma once

#include <filesystem>
#include <string>

#include "tests/screen/x_server.h"

namespace screen_test {

class XvfbServer {
 public:
  // Starts a server with one screen of `width` x `height` pixels at 24 bits; its messages
  // go to `log_file`. display() is empty when it did not come up.
  XvfbServer(int width, int height, const std::filesystem::path& log_file);

  const std::string& display() const { return server_.display(); }  // as DISPLAY wants it: ":N"

 private:
  XServer server_;
};

}  // namespace screen_test
