// Test bodies that must run in a process of their own: several writers at once, a body
// that must not hang the test if it blocks, or one that runs as another user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace testing_support {

class ChildProcess {
 public:
  static constexpr int kTimedOut = -1;
  static constexpr int kKilled = -2;  // ended by a signal of its own

  // Forks; the child runs `body` and ends with its result as exit status.
  explicit ChildProcess(const std::function<int()>& body);
  ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  // The exit status; a child still running after `limit` is killed and gives kTimedOut.
  int wait(std::chrono::milliseconds limit = std::chrono::seconds(20));

 private:
  pid_t pid_ = -1;
};

// Runs `body` in a child and waits for it.
int RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit = std::chrono::seconds(20));

// In a child of root: becomes the unprivileged user "nobody". False if that is impossible.
bool BecomeNobody();
// The user and group ids of "nobody".
uid_t NobodyUid();
gid_t NobodyGid();

}  // namespace testing_support
