// The fixture of the palette displays' screen tests: a run of quarle on a real X screen under
// a window manager, beside a headless run of the same size and display mode whose snapshot
// says what the screen must show.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

#include "tests/screen/child_process.h"
#include "tests/screen/desktop_param.h"
#include "tests/screen/saver_picture.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_desktop.h"
#include "tests/screen/x_screen_test.h"

namespace screen_test {

// Each window manager once, and a bare server at two sizes.
inline const Desktop kPaletteDisplayDesktops[] = {
    {"openbox", 1024, 768}, {"xfwm4", 1280, 1024}, {"marco", 800, 600}, {"none", 1024, 768}, {"none", 1920, 1080}};

class DisplayModeScreenTest : public XScreenTestWithParam<Desktop> {
 protected:
  explicit DisplayModeScreenTest(std::string mode) : mode_(std::move(mode)) {}

  // A scratch folder, then the X server and the window manager with the pointer in a corner.
  void StartDesktop();

  int width() const { return GetParam().width; }
  int height() const { return GetParam().height; }
  Box whole_screen() const { return {0, 0, width(), height()}; }
  static Clock::time_point Deadline();

  // control.ini: the saver shows `image` (in the Windows directory) standing still, its top
  // left at `x`, `y`, without sound.
  void PlaceStillImage(const std::string& image, int x, int y);

  // A run of `tail` (/s, /c) on the X screen in the fixture's display mode.
  ChildProcess& Start(const std::string& tail);
  // The headless host's screen of the X server's size at 100 ms of a run of `tail`.
  ScreenImage Headless(const std::string& tail);
  // The dialog's one window, once it shows its active caption; fails fatally otherwise.
  void WaitForDialog(ChildProcess& dialog, ClientWindow* window);

  std::string about(std::size_t run) const { return trace_of(run) + err_of(run); }

 private:
  std::string mode_;
};

// Pixels of `area` in which `shown` differs from `wanted`.
std::size_t Differing(const ScreenImage& shown, const ScreenImage& wanted, const Box& area);

}  // namespace screen_test
