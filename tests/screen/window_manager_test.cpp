// The window managers that the screen tests run under come up on the test's X server, frame
// a window as on a user's desktop, and go with everything they started.
#include "tests/screen/window_manager.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {
namespace {

// A plain top-level window, as any program maps one, for the window manager to frame.
Window MapPlainWindow(Display* display) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 300, 250, 0, 0, 0x336699);
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}

bool ScreenManaged(Display* display) {
  return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
}

class WindowManagerTest : public XScreenTest {};

TEST_F(WindowManagerTest, EachFramesAWindowAndLeavesTheScreenWhenStopped) {
  MakeScratchFolder("quarle-wm");
  ASSERT_NO_FATAL_FAILURE(StartXvfb(640, 480));
  Display* display = XOpenDisplay(this->display().c_str());
  ASSERT_NE(display, nullptr);
  for (const std::string& name : WindowManager::Names()) {
    SCOPED_TRACE(name);
    {
      WindowManager manager(name, this->display(), scratch_);
      ASSERT_TRUE(manager.ready()) << manager.log();
      const Window window = MapPlainWindow(display);
      // A bare server maps the window as it is, at once.
      const auto deadline = name == "none" ? Clock::now() : Clock::now() + std::chrono::seconds(10);
      EXPECT_EQ(WaitFor(deadline, [&] { return Framed(display, window); }), name != "none") << manager.log();
      EXPECT_EQ(ScreenManaged(display), name != "none");
      XDestroyWindow(display, window);
      XSync(display, False);
    }
    EXPECT_TRUE(WaitFor(Clock::now() + std::chrono::seconds(10), [&] { return !ScreenManaged(display); }))
        << "the window manager outlived its object";
  }
  XCloseDisplay(display);
}

}  // namespace
}  // namespace screen_test
