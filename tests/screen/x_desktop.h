// The desktop as a user's eye and hand meet it: the windows a program shows, each with the
// frame that holds it on the root window (a window manager's, or none), their stacking, the
// keyboard's focus; a drag with the mouse, and the window manager's close.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace screen_test {

struct ClientWindow {
  unsigned long id = 0;
  std::string title;  // _NET_WM_NAME, UTF-8
  int x = 0;          // on the root window
  int y = 0;
  int width = 0;
  int height = 0;
  int frame_width = 0;  // of the window that holds it on the root: a manager's frame, or itself
  int frame_height = 0;
  unsigned long transient_for = 0;  // the window it stays above; 0 for none
  bool override_redirect = false;   // no window manager's business
  bool skip_taskbar = false;        // _NET_WM_STATE_SKIP_TASKBAR
};

class XDesktop {
 public:
  explicit XDesktop(const std::string& display);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The shown windows of process `pid` (_NET_WM_PID), lowest first.
  std::vector<ClientWindow> windows_of(pid_t pid);
  // The window that has the keyboard, or the one that holds it.
  unsigned long focus();
  // The window that the window manager takes for the active one (_NET_ACTIVE_WINDOW), 0 for none.
  unsigned long active_window();
  // Presses the left button at x1, y1, moves to x2, y2 in steps as a hand does, lets go.
  void drag(int x1, int y1, int x2, int y2);
  void click(int x, int y);
  // Asks the window manager to close `window` (_NET_CLOSE_WINDOW), as its close button does.
  void close_by_window_manager(unsigned long window);

 private:
  void collect(unsigned long window, unsigned long top, pid_t pid, std::vector<ClientWindow>& found);

  Display* display_ = nullptr;
};

}  // namespace screen_test
