#include "tests/screen/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "tests/screen/child_process.h"
#include "tests/screen/saver_picture.h"

extern char** environ;

namespace screen_test {
namespace {

constexpr auto kStartDeadline = std::chrono::seconds(30);
constexpr auto kStopDeadline = std::chrono::seconds(10);

// The command of each window manager, behind the D-Bus session it runs in.
const std::map<std::string, std::string>& Programs() {
  static const std::map<std::string, std::string> programs = {
      {"openbox", OPENBOX_PATH}, {"xfwm4", XFWM4_PATH}, {"marco", MARCO_PATH}};
  return programs;
}

// The test's environment with the display and a home of the window manager's own, so that
// nothing of the user's settings is read or written. No accessibility bus: it only slows
// the start.
std::vector<std::string> Environment(const std::string& display, const std::filesystem::path& home) {
  const std::map<std::string, std::string> own = {
      {"DISPLAY", display},
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / "config").string()},
      {"XDG_CACHE_HOME", (home / "cache").string()},
      {"XDG_DATA_HOME", (home / "data").string()},
      {"XDG_RUNTIME_DIR", (home / "runtime").string()},
      {"NO_AT_BRIDGE", "1"},
      {"GSETTINGS_BACKEND", "memory"},
  };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    const std::string name = variable.substr(0, variable.find('='));
    if (!own.contains(name) && name != "WAYLAND_DISPLAY" && name != "DBUS_SESSION_BUS_ADDRESS")
      environment.push_back(variable);
  }
  for (const auto& [name, value] : own) environment.push_back(name + "=" + value);
  return environment;
}

}  // namespace

bool Framed(Display* display, unsigned long window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  if (children != nullptr) XFree(children);
  return parent != root;
}

namespace {

// A window manager has come up once it frames a window that is mapped. Taking the screen's
// selection or its map requests says too little: openbox takes both, then loses a window
// mapped before its event loop runs. So a probe window is mapped, and mapped anew now and
// then, until one is framed.
bool ManagesScreen(Display* display, const std::function<bool()>& ended) {
  constexpr auto kRemap = std::chrono::milliseconds(500);
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  auto mapped_at = Clock::now() - kRemap;
  const auto framed_or_ended = [&] {
    if (Framed(display, probe) || ended()) return true;
    if (Clock::now() - mapped_at >= kRemap) {
      XUnmapWindow(display, probe);
      XMapWindow(display, probe);
      XSync(display, False);
      mapped_at = Clock::now();
    }
    return false;
  };
  const bool framed = WaitFor(Clock::now() + kStartDeadline, framed_or_ended) && Framed(display, probe);
  XDestroyWindow(display, probe);
  XSync(display, False);
  return framed;
}

pid_t StartInGroup(const std::string& program, const std::vector<std::string>& environment,
                   const std::filesystem::path& log_file) {
  std::vector<std::string> args{DBUS_RUN_SESSION_PATH, "--", program};
  if (program == XFWM4_PATH) args.push_back("--sm-client-disable");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const int log = ::open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);  // one group for the session, the window manager and what the bus starts
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid > 0) ::setpgid(pid, pid);  // before either side goes on, whichever runs first
  if (log >= 0) ::close(log);
  return pid;
}

}  // namespace

const std::vector<std::string>& WindowManager::Names() {
  static const std::vector<std::string> names = {"openbox", "xfwm4", "marco", "none"};
  return names;
}

WindowManager::WindowManager(const std::string& name, const std::string& display, const std::filesystem::path& folder)
    : name_(name), log_file_(folder / (name + ".log")) {
  if (name == "none") {
    ready_ = true;
    return;
  }
  const auto program = Programs().find(name);
  if (program == Programs().end()) return;
  const std::filesystem::path home = folder / (name + "-home");
  std::filesystem::create_directories(home / "runtime");
  ::chmod((home / "runtime").c_str(), 0700);
  group_ = StartInGroup(program->second, Environment(display, home), log_file_);
  if (group_ <= 0) return;
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return;
  int status = 0;
  ready_ = ManagesScreen(connection, [&] { return ::waitpid(group_, &status, WNOHANG) == group_; });
  XCloseDisplay(connection);
}

WindowManager::~WindowManager() {
  if (group_ <= 0) return;
  ::kill(-group_, SIGTERM);
  int status = 0;
  const bool ended = WaitFor(Clock::now() + kStopDeadline, [&] { return ::waitpid(group_, &status, WNOHANG) != 0; });
  if (!ended) {
    ::kill(-group_, SIGKILL);
    ::waitpid(group_, &status, 0);
  }
  ::kill(-group_, SIGKILL);  // what the bus started and outlived the session
}

std::string WindowManager::log() const { return ReadText(log_file_); }

}  // namespace screen_test
