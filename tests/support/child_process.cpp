/*
 * Runs a callable in a forked process and hands its end back as one int. The parent polls for that
 * end and kills the child at the limit, while the destructor kills and reaps a child not waited
 * for. A pid_ above 0 marks a child still to be reaped.
 */
#include "tests/support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace testing_support {

ChildProcess::ChildProcess(const std::function<int()>& body) {
  pid_ = ::fork();
  if (pid_ != 0) return;
  // Stays 99 if the body throws; _exit then keeps the child from running exit handlers or flushing
  // stdio buffers copied from the parent.
  int status = 99;
  try {
    status = body();
  } catch (...) {
  }
  ::_exit(status);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

int ChildProcess::wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return kKilled;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return kTimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
}

int RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit) {
  return ChildProcess(body).wait(limit);
}

uid_t NobodyUid() {
  const passwd* user = ::getpwnam("nobody");
  return user ? user->pw_uid : 65534;
}

gid_t NobodyGid() {
  const passwd* user = ::getpwnam("nobody");
  return user ? user->pw_gid : 65534;
}

bool BecomeNobody() {
  const gid_t group = NobodyGid();
  // setuid comes last: once root is given up, the two group calls would fail.
  return ::setgroups(1, &group) == 0 && ::setgid(group) == 0 && ::setuid(NobodyUid()) == 0 && ::geteuid() != 0;
}

}  // namespace testing_support
