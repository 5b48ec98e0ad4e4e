// An X server of the test's own: started on a display number that no other X server holds
// (the server picks it and tells it back), and stopped when the test ends.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace screen_test {

class XServer {
 public:
  // Starts `args` (the program first), to which -displayfd is added; the server's messages
  // go to `log_file`. display() is empty when it did not come up.
  XServer(std::vector<std::string> args, const std::filesystem::path& log_file);
  ~XServer();  // stops the server and waits for its end
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }  // as DISPLAY wants it: ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace screen_test
