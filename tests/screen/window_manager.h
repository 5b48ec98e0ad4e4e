// A window manager from Debian's archive on the test's X server, as users' desktops run one:
// it frames, places and stacks the windows, and makes full-screen what asks to be. Each runs
// in a D-Bus session of its own (xfwm4 reads its settings over the bus) with a home folder
// under the test's, and everything it started is stopped with it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace screen_test {

class WindowManager {
 public:
  // The window managers that the tests run under, and "none" for a bare server.
  static const std::vector<std::string>& Names();

  // Starts `name` (one of Names()) on `display` and waits until it manages the screen; its
  // files and messages go under `folder`. "none" starts nothing.
  WindowManager(const std::string& name, const std::string& display, const std::filesystem::path& folder);
  ~WindowManager();  // stops the window manager and all it started, and waits for its end
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  const std::string& name() const { return name_; }
  // It manages the screen, or none was asked for; otherwise log() says why not.
  bool ready() const { return ready_; }
  std::string log() const;

 private:
  std::string name_;
  std::filesystem::path log_file_;
  pid_t group_ = -1;  // the process group of the session and everything in it
  bool ready_ = false;
};

// `window` has a parent other than the root: a window manager has framed it.
bool Framed(Display* display, unsigned long window);

}  // namespace screen_test
