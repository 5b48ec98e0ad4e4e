/*
 * Runs quarle twice over one Windows directory, once on the X desktop and once headless, so that a
 * test can compare the two pictures pixel by pixel. Both runs take the same display mode and read
 * the control.ini written here, which therefore has to be in place before either starts.
 * StartDesktop comes before the dialog wait, which reads the screen through the client.
 */
#include "tests/screen/display_mode_screen_test.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace screen_test {
namespace {

constexpr auto kDeadline = std::chrono::seconds(30);  // for the slow sanitizer build
constexpr uint32_t kActiveCaption = 0x000080;

}  // namespace

void DisplayModeScreenTest::StartDesktop() {
  ASSERT_NO_FATAL_FAILURE(StartXvfb(width(), height(), GetParam().window_manager));
  ASSERT_NO_FATAL_FAILURE(ConnectDesktop());
  client_->move_pointer_to(width() - 1, height() - 1);
  client_->set_resources("Xft.dpi:\t96\n");
}

void DisplayModeScreenTest::PlaceStillImage(const std::string& image, int x, int y) {
  // The temporary stream closes at the end of this statement, so the file is complete before a run
  // can read it.
  std::ofstream(windir() / "control.ini", std::ios::binary)
      << "[ScreenSaver.Quarle]\r\nFileName=" << (windir() / image).string() << "\r\nSound=0\r\nxPosition=" << x
      << "\r\nyPosition=" << y << "\r\nxVelocity=0\r\nGravity=0\r\n";
}

// Counted afresh at each call, so every wait gets the full 30 seconds.
Clock::time_point DisplayModeScreenTest::Deadline() { return Clock::now() + kDeadline; }

ChildProcess& DisplayModeScreenTest::Start(const std::string& tail) {
  EnvironmentChanges environment = ServerEnvironment();
  environment["LC_ALL"] = "C.UTF-8";
  return StartRun(
      QUARLE_PATH,
      {"--display", mode_, "--windir", windir().string(), "--trace", next_run_file(".jsonl").string(), tail},
      environment);
}

ScreenImage DisplayModeScreenTest::Headless(const std::string& tail) {
  // Dropping the first character keeps the slash out of the file name: "/s" gives "headlesss.bmp".
  // An empty `tail` would make substr throw.
  const std::filesystem::path snapshot = scratch_ / ("headless" + tail.substr(1) + ".bmp");
  ChildProcess headless(
      QUARLE_PATH,
      {"--headless", "--display", mode_, "--screen", std::to_string(width()) + "x" + std::to_string(height()),
       "--windir", windir().string(), "--snapshot", "100:" + snapshot.string(), "--until", "200", tail},
      {{"LC_ALL", "C.UTF-8"}}, scratch_ / "headless.out", scratch_ / "headless.err");
  EXPECT_EQ(headless.wait_until(Deadline()), 124) << ReadText(scratch_ / "headless.err");
  return ReadSnapshot(snapshot);
}

void DisplayModeScreenTest::WaitForDialog(ChildProcess& dialog, ClientWindow* window) {
  std::vector<ClientWindow> windows;
  WaitFor(Deadline(), [&] {
    windows = desktop_->windows_of(dialog.pid());
    // Keeps the caption sample below within the screen's width; a dialog that has ended stops the
    // wait early.
    if (windows.size() != 1 || windows[0].x < 0 || windows[0].x + windows[0].width > width()) return !dialog.running();
    const ClientWindow& shown = windows[0];
    // For a window at x = 100 and 300 wide, this samples x = 384.
    return client_->capture().at(shown.x + shown.width - 16, shown.y + 10) == kActiveCaption || !dialog.running();
  });
  // A failed assertion returns from here, leaving `*window` unwritten.
  ASSERT_TRUE(dialog.running()) << about(last_run());
  ASSERT_EQ(windows.size(), 1u);
  *window = windows[0];
}

std::size_t Differing(const ScreenImage& shown, const ScreenImage& wanted, const Box& area) {
  std::size_t differing = 0;
  // Right and bottom are exclusive, so an empty area counts 0.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) differing += shown.at(x, y) != wanted.at(x, y);
  return differing;
}

}  // namespace screen_test
