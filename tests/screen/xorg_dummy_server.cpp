/*
 * Writes a configuration for the dummy driver, starts Xorg on it through XServer, then shapes the
 * desktop with a series of xrandr runs. The constructor works out the monitors' boxes first, since
 * both the virtual screen's size and lay_out depend on them. Each failure leaves its reason in
 * error_, with the programs' own output where there is any.
 */
#include "tests/screen/xorg_dummy_server.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

#include "tests/screen/child_process.h"

namespace screen_test {
namespace {

constexpr auto kXrandrDeadline = std::chrono::seconds(30);

// No input devices of the machine, no switching of its virtual terminals.
std::string Configuration(int width, int height) {
  return "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoAddGPU\" \"false\"\n"
         "  Option \"DontVTSwitch\" \"true\"\n  Option \"DontZap\" \"true\"\nEndSection\n"
         "Section \"Device\"\n  Identifier \"d\"\n  Driver \"dummy\"\n  VideoRam 256000\nEndSection\n"
         "Section \"Monitor\"\n  Identifier \"m\"\n  HorizSync 5.0-1000.0\n  VertRefresh 5.0-200.0\nEndSection\n"
         "Section \"Screen\"\n  Identifier \"s\"\n  Device \"d\"\n  Monitor \"m\"\n  DefaultDepth 24\n"
         "  SubSection \"Display\"\n    Depth 24\n    Virtual " +
         std::to_string(width) + " " + std::to_string(height) + "\n  EndSubSection\nEndSection\n";
}

// The name depends on the size alone, so monitors of equal size share one mode.
std::string ModeName(const MonitorSize& size) {
  return "quarle-" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A mode of 60 frames a second with the blanking of the classic 640 x 480 one.
std::vector<std::string> NewModeArgs(const MonitorSize& size) {
  // For 640 x 480 the totals are 800 x 525, and 800 * 525 * 60 / 1e6 gives a pixel clock of 25.200
  // MHz.
  const int total_width = size.width + 160;
  const int total_height = size.height + 45;
  char clock[32];
  std::snprintf(clock, sizeof(clock), "%.3f", total_width * total_height * 60 / 1e6);
  std::vector<std::string> args{"--newmode", ModeName(size), clock};
  // xrandr wants display end, sync start, sync end and total, first across and then down: 640 656
  // 752 800 and 480 490 492 525 for that size.
  for (const int value : {size.width, size.width + 16, size.width + 112, total_width, size.height, size.height + 10,
                          size.height + 12, total_height})
    args.push_back(std::to_string(value));
  args.insert(args.end(), {"-hsync", "-vsync"});
  return args;
}

}  // namespace

XorgDummyServer::XorgDummyServer(const std::vector<MonitorSize>& monitors, const std::filesystem::path& folder) {
  if (::geteuid() != 0) {
    error_ = "Xorg runs only as root";
    return;
  }
  int width = 0;
  int height = 0;
  // Widths add up while the height is the largest one: 800 x 600 and 1024 x 768 give boxes from x
  // 0 to 800 and 800 to 1824, on a virtual screen of 1824 x 768.
  for (const MonitorSize& monitor : monitors) {
    monitors_.push_back({width, 0, width + monitor.width, monitor.height});
    width += monitor.width;
    height = std::max(height, monitor.height);
  }
  const std::filesystem::path configuration = folder / "xorg.conf";
  // Instead of the machine's /etc/X11/xorg.conf.d; Xorg takes a folder with a file in it.
  const std::filesystem::path no_snippets = folder / "xorg.conf.d";
  // Creates `folder` too where it is missing, so this comes before the other files are written.
  std::filesystem::create_directories(no_snippets);
  std::ofstream(no_snippets / "none.conf") << "# nothing beyond xorg.conf\n";
  // The temporary stream closes at the end of the statement, so the file is complete before Xorg
  // reads it.
  std::ofstream(configuration) << Configuration(width, height);
  const std::filesystem::path log = folder / "xorg.log";
  server_.emplace(std::vector<std::string>{XORG_PATH, "-config", configuration.string(), "-configdir",
                                           no_snippets.string(), "-logfile", log.string(), "-noreset", "-nolisten",
                                           "tcp", "-wr", "-sharevts", "-novtswitch"},
                  folder / "xorg.out");
  if (server_->display().empty()) {
    error_ = "Xorg did not start: " + ReadText(folder / "xorg.out") + ReadText(log);
    return;
  }
  // Empties the boxes when the layout failed, so monitors() doesn't describe a desktop that isn't
  // there.
  if (!lay_out(monitors, folder)) monitors_.clear();
}

const std::string& XorgDummyServer::display() const {
  // The function returns a reference, so the empty string has to outlive the call.
  static const std::string none;
  return server_ ? server_->display() : none;
}

// Needs a running server and the filled monitors_. It collects all the commands first and then
// runs them in order, because a mode must exist before an output can get it, and the output must
// have it before it can show it.
bool XorgDummyServer::lay_out(const std::vector<MonitorSize>& monitors, const std::filesystem::path& folder) {
  std::vector<std::vector<std::string>> commands;
  std::set<std::string> modes;
  std::vector<std::string> outputs;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::string output = "DUMMY" + std::to_string(i);
    // insert reports true only for a name not seen yet; xrandr would fail on a second --newmode
    // with the same name.
    if (modes.insert(ModeName(monitors[i])).second) commands.push_back(NewModeArgs(monitors[i]));
    commands.push_back({"--addmode", output, ModeName(monitors[i])});
    outputs.insert(outputs.end(), {"--output", output, "--mode", ModeName(monitors[i]), "--pos",
                                   std::to_string(monitors_[i].left) + "x0"});
  }
  // One command sets all outputs together, each at its box's left edge, such as 0x0 and 800x0.
  commands.push_back(outputs);
  // The dummy driver reports an output connected once it shows a mode, but clients that ask
  // for the current state (as SDL does) hear of it only after the next probe, which a query is.
  commands.push_back({"--query"});
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::filesystem::path err = folder / ("xrandr" + std::to_string(i) + ".err");
    ChildProcess xrandr(XRANDR_PATH, commands[i], {{"DISPLAY", display()}}, folder / "xrandr.out", err);
    // Each run must end with status 0 before the next one starts; the first that doesn't stops the
    // layout, and its own numbered .err file supplies the message.
    if (xrandr.wait_until(Clock::now() + kXrandrDeadline) != 0) {
      error_ = "xrandr failed: " + ReadText(err);
      return false;
    }
  }
  return true;
}

}  // namespace screen_test
