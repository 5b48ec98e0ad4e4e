// A pointer for a compositor that has none (a headless sway): a virtual pointer of the
// wlroots protocol, moved by lines on standard input, each answered "ok" once the
// compositor has taken it:
//   absolute X Y WIDTH HEIGHT   the pointer to X, Y of a WIDTH x HEIGHT layout
//   move DX DY                  the pointer by DX, DY pixels
// The protocol's two interfaces are declared here, as a scanner would make them.
#include <wayland-client.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/screen/wayland_device_globals.h"

namespace {

extern const wl_interface kVirtualPointerInterface;

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointerInterface};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}, {"destroy", "", nullptr}};
const wl_interface kManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};

const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes},   {"motion_absolute", "uuuuu", kNoTypes},
    {"button", "uuu", kNoTypes},   {"axis", "uuf", kNoTypes},
    {"frame", "", nullptr},        {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes}, {"axis_discrete", "uufi", kNoTypes},
    {"destroy", "", nullptr},
};
const wl_interface kVirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

enum PointerRequest : uint32_t { kMotion = 0, kMotionAbsolute = 1, kFrame = 4 };

uint32_t time_ms = 1;

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::cerr << "no compositor\n";
    return 1;
  }
  const screen_test::DeviceGlobals globals = screen_test::BindDeviceGlobals(display, kManagerInterface);
  if (globals.manager == nullptr) {
    std::cerr << "the compositor offers no virtual pointers\n";
    return 1;
  }
  wl_proxy* pointer =
      wl_proxy_marshal_flags(globals.manager, 0, &kVirtualPointerInterface, 1, 0, globals.seat, nullptr);
  wl_display_roundtrip(display);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "absolute") {
      uint32_t x = 0, y = 0, width = 0, height = 0;
      words >> x >> y >> width >> height;
      wl_proxy_marshal_flags(pointer, kMotionAbsolute, nullptr, 1, 0, time_ms++, x, y, width, height);
    } else if (command == "move") {
      int dx = 0, dy = 0;
      words >> dx >> dy;
      wl_proxy_marshal_flags(pointer, kMotion, nullptr, 1, 0, time_ms++, wl_fixed_from_int(dx), wl_fixed_from_int(dy));
    } else {
      std::cerr << "unknown command: " << line << '\n';
      return 2;
    }
    wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ok" << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
