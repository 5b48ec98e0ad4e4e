// A keyboard for a compositor that has none (a headless sway): a virtual keyboard with a US
// layout, driven by lines on standard input, each answered "ok" once the compositor has taken it:
//   tap KEY...   presses and releases each key in turn, by its kernel number
//                (linux/input-event-codes.h: 30 is A, 28 Return)
//   down KEY     presses KEY and holds it (a modifier for the taps that follow)
//   up KEY       releases it
// The protocol's two interfaces are declared here, as a scanner would make them.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/screen/wayland_device_globals.h"

namespace {

extern const wl_interface kVirtualKeyboardInterface;

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualKeyboardInterface};
const wl_message kManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateTypes}};
const wl_interface kManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kNoTypes},
    {"key", "uuu", kNoTypes},
    {"modifiers", "uuuu", kNoTypes},
    {"destroy", "", nullptr},
};
const wl_interface kVirtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, kKeyboardRequests, 0, nullptr};

enum KeyboardRequest : uint32_t { kKeymap = 0, kKey = 1 };

// The US layout's keymap in a file that the compositor maps; -1 when none could be made.
int UsKeymap(uint32_t* size) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* keymap =
      context != nullptr ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  char* text = keymap != nullptr ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  int fd = -1;
  if (text != nullptr) {
    *size = static_cast<uint32_t>(std::strlen(text) + 1);
    fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd >= 0 && write(fd, text, *size) != static_cast<ssize_t>(*size)) {
      close(fd);
      fd = -1;
    }
  }
  std::free(text);
  if (keymap != nullptr) xkb_keymap_unref(keymap);
  if (context != nullptr) xkb_context_unref(context);
  return fd;
}

uint32_t time_ms = 1;

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::cerr << "no compositor\n";
    return 1;
  }
  const screen_test::DeviceGlobals globals = screen_test::BindDeviceGlobals(display, kManagerInterface);
  if (globals.manager == nullptr || globals.seat == nullptr) {
    std::cerr << "the compositor offers no virtual keyboards\n";
    return 1;
  }
  uint32_t keymap_size = 0;
  const int keymap = UsKeymap(&keymap_size);
  if (keymap < 0) {
    std::cerr << "no US keymap\n";
    return 1;
  }
  wl_proxy* keyboard =
      wl_proxy_marshal_flags(globals.manager, 0, &kVirtualKeyboardInterface, 1, 0, globals.seat, nullptr);
  wl_proxy_marshal_flags(keyboard, kKeymap, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, keymap_size);
  close(keymap);
  if (wl_display_roundtrip(display) < 0) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command != "tap" && command != "down" && command != "up") {
      std::cerr << "unknown command: " << line << '\n';
      return 2;
    }
    for (uint32_t key = 0; words >> key;) {
      if (command != "up")
        wl_proxy_marshal_flags(keyboard, kKey, nullptr, 1, 0, time_ms++, key, WL_KEYBOARD_KEY_STATE_PRESSED);
      if (command != "down")
        wl_proxy_marshal_flags(keyboard, kKey, nullptr, 1, 0, time_ms++, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ok" << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
