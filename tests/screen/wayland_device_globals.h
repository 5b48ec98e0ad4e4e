// What a virtual input device of the test asks the compositor for first: the manager that
// makes such devices, and the seat they join.
#pragma once

#include <wayland-client.h>

namespace screen_test {

struct DeviceGlobals {
  wl_proxy* manager = nullptr;  // bound at version 1; nullptr where the compositor offers none
  wl_seat* seat = nullptr;      // the first seat, or nullptr
};

// Binds the globals of `manager_interface` and the first seat, after one round trip.
DeviceGlobals BindDeviceGlobals(wl_display* display, const wl_interface& manager_interface);

}  // namespace screen_test
