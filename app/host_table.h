// The hosts that quarle runs on, in one table: each row names a host, says from the options
// when it applies and runs the module on it. The first row that applies is the run's host,
// as SDL takes the first of its video drivers that starts.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/start_up.h"
#include "host/sdl/sdl_host.h"

namespace app {

// What a run asks of its host: the options and the command tail that the module gets.
struct HostRequest {
  const Options& options;
  std::string_view tail;
  // Whether the display is a Wayland compositor that the run belongs on; asked only when
  // the rows before that one do not apply. Nothing: it is not.
  bool (*on_wayland)() = nullptr;
};

// All that a host's run needs besides.
struct HostRun {
  const Options& options;
  const std::string& tail;
  std::optional<host::HostedWindow> hosted;  // the window a daemon handed over (-root, -window-id)
  HINSTANCE hInstance;
  EntryPoint entry;
  std::ostream& err;
};

struct HostRow {
  std::string_view name;
  bool (*applies)(const HostRequest& request);
  int (*run)(const HostRun& run);  // the run's exit status
};

std::span<const HostRow> HostTable();

// The first row of the table that applies; the last row applies to every run.
const HostRow& ChooseHost(const HostRequest& request);

}  // namespace app
