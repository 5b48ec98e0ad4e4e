// The fixture that every screen test stands on: a scratch folder, an X server of the test's
// own (an Xvfb; an Xorg where the test needs several monitors), a window manager on it where
// the test asks for one, the test's connections to the server, and the programs it starts
// there. TearDown ends them in the reverse order, programs first and the server last, so
// that nothing outlives the server it talks to; it keeps the folder of a failed test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/screen/child_process.h"
#include "tests/screen/window_manager.h"
#include "tests/screen/x_client.h"
#include "tests/screen/x_desktop.h"
#include "tests/screen/xorg_dummy_server.h"
#include "tests/screen/xvfb_server.h"

namespace screen_test {

class XScreenTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // A fresh scratch folder named after `prefix` and the test, with windows/ and a runtime
  // folder only its owner may enter.
  void MakeScratchFolder(const std::string& prefix);
  // Starts an Xvfb of `width` x `height`, then `window_manager` on it (none when empty), then
  // connects client_. Fails fatally where one of them does not come up; call it under
  // ASSERT_NO_FATAL_FAILURE.
  void StartXvfb(int width, int height, const std::string& window_manager = "");
  // Ends what runs on the current server and starts an Xorg with `monitors`, its files in a
  // folder of its own, then connects client_ (after the layout: the client reads the
  // desktop's size). Fails fatally like StartXvfb.
  void StartXorg(const std::vector<MonitorSize>& monitors);
  // Connects desktop_, which sees the windows as a window manager does.
  void ConnectDesktop();

  const std::string& display() const;
  std::filesystem::path windir() const { return scratch_ / "windows"; }
  std::filesystem::path runtime_dir() const { return scratch_ / "runtime"; }

  // What a program needs to come up on the test's server and nowhere else: its DISPLAY,
  // neither Wayland nor a video driver of the caller's, SDL's silent audio, the leak
  // suppressions of the libraries below us, the test's runtime folder.
  EnvironmentChanges ServerEnvironment() const;
  // Starts `program` as the next run: run N, its output in runN.out and runN.err.
  ChildProcess& StartRun(const std::string& program, const std::vector<std::string>& args,
                         const EnvironmentChanges& environment);
  // A file of run `run`, named runN`extension`.
  std::filesystem::path run_file(std::size_t run, const std::string& extension) const;
  std::filesystem::path next_run_file(const std::string& extension) const { return run_file(runs_.size(), extension); }
  std::size_t last_run() const { return runs_.size() - 1; }
  std::string out_of(std::size_t run) const;
  std::string err_of(std::size_t run) const;
  std::string trace_of(std::size_t run) const;
  // Ends every run still going; the runs keep their numbers.
  void EndRuns();

  std::filesystem::path scratch_;
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XorgDummyServer> xorg_;
  std::unique_ptr<WindowManager> window_manager_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<XDesktop> desktop_;
  std::vector<std::unique_ptr<ChildProcess>> runs_;

 private:
  void EndServer();

  int servers_ = 0;
};

// A screen test that runs once for each of its parameters.
template <typename Parameter>
class XScreenTestWithParam : public XScreenTest, public ::testing::WithParamInterface<Parameter> {};

}  // namespace screen_test
