/*
 * Gives a test its X server and what runs against it: a scratch folder, an optional window
 * manager, client connections and the programs under test. MakeScratchFolder() comes first, since
 * logs and run files go there. Then StartXvfb() or StartXorg() replaces any earlier server, and
 * ConnectDesktop() and StartRun() build on it. Teardown goes the other way round, through
 * EndServer().
 */
#include "tests/screen/x_screen_test.h"

#include <sys/stat.h>

#include "tests/screen/saver_picture.h"
#include "tests/screen/scratch_folder.h"

namespace screen_test {

void XScreenTest::TearDown() {
  // Whatever writes into the folder is stopped before the folder is removed. After a failure the
  // folder stays, so its logs can be read.
  EndServer();
  if (!scratch_.empty() && !HasFailure()) std::filesystem::remove_all(scratch_);
}

void XScreenTest::MakeScratchFolder(const std::string& prefix) {
  scratch_ = FreshScratchFolder(prefix);
  std::filesystem::create_directories(windir());
  std::filesystem::create_directories(runtime_dir());
  ::chmod(runtime_dir().c_str(), 0700);
}

void XScreenTest::StartXvfb(int width, int height, const std::string& window_manager) {
  EndServer();
  xvfb_ = std::make_unique<XvfbServer>(width, height, scratch_ / "xvfb.log");
  // A failed ASSERT leaves this function but not the test, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE. Later members then stay null.
  ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start: " << ReadText(scratch_ / "xvfb.log");
  if (!window_manager.empty()) {
    window_manager_ = std::make_unique<WindowManager>(window_manager, display(), scratch_);
    ASSERT_TRUE(window_manager_->ready()) << window_manager << " did not start: " << window_manager_->log();
  }
  client_ = std::make_unique<XClient>(display());
  ASSERT_TRUE(client_->connected()) << "cannot connect to " << display();
}

void XScreenTest::StartXorg(const std::vector<MonitorSize>& monitors) {
  EndServer();
  // The counter gives each start in a test its own folder, so an earlier server's files are not
  // overwritten.
  const std::filesystem::path folder = scratch_ / ("server" + std::to_string(servers_++));
  std::filesystem::create_directories(folder);
  xorg_ = std::make_unique<XorgDummyServer>(monitors, folder);
  ASSERT_EQ(xorg_->error(), "");
  client_ = std::make_unique<XClient>(display());
  ASSERT_TRUE(client_->connected()) << "cannot connect to " << display();
}

void XScreenTest::ConnectDesktop() {
  desktop_ = std::make_unique<XDesktop>(display());
  ASSERT_TRUE(desktop_->connected()) << "cannot connect to " << display();
}

const std::string& XScreenTest::display() const {
  // The result is a reference, so the empty name for "no server" needs a string that outlives the
  // call.
  static const std::string none;
  if (xorg_) return xorg_->display();
  return xvfb_ ? xvfb_->display() : none;
}

EnvironmentChanges XScreenTest::ServerEnvironment() const {
  return {{"DISPLAY", display()},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", std::nullopt},
          {"SDL_AUDIODRIVER", "dummy"},
          {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" LEAK_SUPPRESSIONS},
          {"XDG_RUNTIME_DIR", runtime_dir().string()}};
}

ChildProcess& XScreenTest::StartRun(const std::string& program, const std::vector<std::string>& args,
                                    const EnvironmentChanges& environment) {
  // The number is taken before the run is added, so the first run is 0 and its files are run0.out
  // and run0.err. The returned reference survives later additions, as the list holds pointers, but
  // not EndRuns().
  const std::size_t run = runs_.size();
  runs_.push_back(
      std::make_unique<ChildProcess>(program, args, environment, run_file(run, ".out"), run_file(run, ".err")));
  return *runs_.back();
}

std::filesystem::path XScreenTest::run_file(std::size_t run, const std::string& extension) const {
  return scratch_ / ("run" + std::to_string(run) + extension);
}

std::string XScreenTest::out_of(std::size_t run) const { return ReadText(run_file(run, ".out")); }
std::string XScreenTest::err_of(std::size_t run) const { return ReadText(run_file(run, ".err")); }
std::string XScreenTest::trace_of(std::size_t run) const { return ReadText(run_file(run, ".jsonl")); }

void XScreenTest::EndRuns() {
  // The entries stay as null pointers: the next run gets a new number, and the files of ended runs
  // can still be read by theirs.
  for (std::unique_ptr<ChildProcess>& run : runs_) run.reset();
}

// The programs and connections first: each would outlive its server badly.
void XScreenTest::EndServer() {
  EndRuns();
  desktop_.reset();
  client_.reset();
  window_manager_.reset();
  xorg_.reset();
  xvfb_.reset();
}

}  // namespace screen_test
