/*
 * Runs an X server as a child process, learns its display number through a pipe and ends it again.
 * The constructor forks and then blocks in ReadDisplayNumber, so display_ is settled once it
 * returns; the destructor goes by pid_ alone and also ends a server that never told its number.
 */
#include "tests/screen/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/screen/child_process.h"

namespace screen_test {
namespace {

constexpr auto kStartDeadline = std::chrono::seconds(30);
constexpr auto kStopDeadline = std::chrono::seconds(10);

// Reads what the server writes on the pipe up to the newline, or gives up at the deadline.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = Clock::now() + kStartDeadline;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // At least 1 ms, because poll takes a negative timeout as a wait without end.
    if (::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;  // the server ended before it told
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

}  // namespace

XServer::XServer(std::vector<std::string> args, const std::filesystem::path& log_file) {
  int pipe_fds[2];
  if (args.empty() || ::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  // Goes in right after the program, before argv takes pointers into the strings: with write end
  // 5, {X, -wr} becomes {X, -displayfd, 5, -wr}.
  args.insert(args.begin() + 1, {"-displayfd", std::to_string(pipe_fds[1])});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int log = ::open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::fcntl(pipe_fds[1], F_SETFD, 0);  // the server writes its display number here
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // The parent's copy of the write end must go before the read, or a server that died would bring
  // no end of file.
  if (log >= 0) ::close(log);
  ::close(pipe_fds[1]);
  if (pid_ > 0) {
    const std::string number = ReadDisplayNumber(pipe_fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ::close(pipe_fds[0]);
}

XServer::~XServer() {
  // pid_ is still -1 when no process was started, and kill with -1 would signal every process it
  // may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + kStopDeadline;
  int status = 0;
  const bool ended = WaitFor(deadline, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
}

}  // namespace screen_test
