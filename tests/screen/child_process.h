// A program started in a process of its own, with an environment of the test's choosing,
// its output in files, and waits that poll against a deadline instead of sleeping blindly.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace screen_test {

using Clock = std::chrono::steady_clock;

// Changes to the environment: a value sets the variable, none removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

class ChildProcess {
 public:
  // Starts `program` with `args`; standard output and error go to the two files.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, const EnvironmentChanges& changes,
               const std::filesystem::path& out_file, const std::filesystem::path& err_file);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // a child still running is killed

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit status once the child has ended by `deadline`; -1000 - N when signal N ended it.
  std::optional<int> wait_until(Clock::time_point deadline);
  bool running();
  // The exit status once running() or wait_until() has seen the end.
  const std::optional<int>& status() const { return status_; }
  void send(int signal) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Polls `condition` every few milliseconds until it holds or `deadline` passes.
template <typename Condition>
bool WaitFor(Clock::time_point deadline, Condition condition) {
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    struct timespec pause {
      0, 10'000'000
    };
    nanosleep(&pause, nullptr);
  }
}

}  // namespace screen_test
