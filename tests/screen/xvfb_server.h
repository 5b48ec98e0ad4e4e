// An Xvfb of the test's own, its desktop plain white: started on a display number that no
// other X server holds (Xvfb picks it and tells it back), and stopped when the test ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/screen/child_process.h"

namespace screen_test {

class XvfbServer {
 public:
  // Starts a server with one screen of `width` x `height` pixels at 24 bits; its messages
  // go to `log_file`. display() is empty when it did not come up.
  XvfbServer(int width, int height, const std::filesystem::path& log_file);
  ~XvfbServer();  // stops the server and waits for its end
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }  // as DISPLAY wants it: ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace screen_test
