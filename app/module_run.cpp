#include "app/module_run.h"

#include "app/host_trace.h"
#include "platform/run_state.h"
#include "platform/screen.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

namespace app {
namespace {

// Keeps `host` installed for as long as the run lasts.
class HostScope {
 public:
  explicit HostScope(host::Host& host) : previous_(host::Install(&host)) {}
  ~HostScope() { host::Install(previous_); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  host::Host* previous_;
};

// The exit status once the host has ended the run; otherwise what the program returned.
int FinalStatus(INT program_code) { return platform::ForcedExitCode().value_or(program_code); }

}  // namespace

const platform::DisplayMode& DisplayModeOf(const Options& options) {
  const platform::DisplayMode* mode = platform::FindDisplayMode(options.display);
  return mode != nullptr ? *mode : platform::DisplayModes().front();
}

int RunModule(host::Host& host, const platform::DisplayMode& display, ScreenSize screen, const std::string& tail,
              HINSTANCE hInstance, HINSTANCE hPrevInstance, EntryPoint entry) {
  const HostScope scope(host);
  const TraceClockScope clock(host);
  platform::SetDisplayMode(display);  // the options took only modes that are built
  platform::CreateScreen(screen.width, screen.height);
  // The desktop in its colour, where no saver will cover it at once.
  if (!IsSaverTail(tail)) InvalidateRect(0, nullptr, TRUE);
  platform::PresentScreen();  // the host shows the new screen
  platform::trace::Event("start", {{"tail", tail},
                                   {"screen", platform::trace::Raw{"[" + std::to_string(screen.width) + ", " +
                                                                   std::to_string(screen.height) + "]"}}});
  std::string command_line = platform::Utf8ToCp1252(tail);
  const int status = FinalStatus(entry(hInstance, hPrevInstance, command_line.data(), SW_SHOWNORMAL));
  platform::trace::Event("exit", {{"code", int64_t{status}}});
  return status;
}

int StatusAfterOutputs(int status, bool output_failed) {
  constexpr int kEndSignalStatuses = 128;
  return output_failed && status < kEndSignalStatuses ? kOutputFailedExitCode : status;
}

}  // namespace app
