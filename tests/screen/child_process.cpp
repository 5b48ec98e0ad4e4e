/*
 * Runs a program by fork and execve and keeps track of its end. The constructor prepares
 * arguments, environment and output files, and then forks. After that, running() is the one place
 * that collects the exit status; wait_until polls it, and the destructor uses both to kill and
 * reap a child that is left over.
 */
#include "tests/screen/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

extern char** environ;

namespace screen_test {
namespace {

// Copies each inherited variable that `changes` does not name, then appends the ones that have a
// value. A name without a value is thus dropped.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    if (!changes.contains(variable.substr(0, variable.find('=')))) result.push_back(variable);
  }
  for (const auto& [name, value] : changes)
    if (value) result.push_back(name + "=" + *value);
  return result;
}

// The pointers lead into `strings`, which must outlive them unchanged. The final null ends the
// list for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const EnvironmentChanges& changes, const std::filesystem::path& out_file,
                           const std::filesystem::path& err_file) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChangedEnvironment(changes);
  std::vector<char*> argv_pointers = Pointers(argv);
  std::vector<char*> env_pointers = Pointers(env);
  const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // pid_ stays -1 here, so started() reports the failure.
  if (out < 0 || err < 0) return;
  pid_ = ::fork();
  // The child only makes system calls on data built before the fork. dup2 clears close-on-exec on
  // the copies, and 127 reports a failed execve.
  if (pid_ == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execve(program.c_str(), argv_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
}

ChildProcess::~ChildProcess() {
  if (started() && running()) {
    send(SIGKILL);
    wait_until(Clock::now() + std::chrono::seconds(10));
  }
}

std::optional<int> ChildProcess::wait_until(Clock::time_point deadline) {
  WaitFor(deadline, [this] { return !running(); });
  return status_;
}

bool ChildProcess::running() {
  // Once the child is reaped its pid may be reused, so waitpid must not run again.
  if (status_ || !started()) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // An exit code is kept as it is; death by SIGTERM (15) gives -1015.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
  return false;
}

void ChildProcess::send(int signal) const {
  if (started() && !status_) ::kill(pid_, signal);
}

}  // namespace screen_test
